#include "toolkit/Xml_Table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "toolkit/File_Io.h"

namespace tessaro {

namespace {

// Equality of two short texts (attribute and element names) without a library call, which costs
// more than the comparison itself.
template <typename Word> inline bool Same_Word(const char* a, const char* b) {
    Word x;
    Word y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x == y;
}

[[gnu::always_inline]] inline bool Same_Short_Text(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size())
        return false;
    // Two overlapping words cover the whole text.
    if (n >= 8 && n <= 16)
        return Same_Word<std::uint64_t>(a.data(), b.data()) &&
               Same_Word<std::uint64_t>(a.data() + n - 8, b.data() + n - 8);
    if (n >= 4 && n < 8)
        return Same_Word<std::uint32_t>(a.data(), b.data()) &&
               Same_Word<std::uint32_t>(a.data() + n - 4, b.data() + n - 4);
    return a == b;
}

// Whether the text at p starts with the expected bytes (at most 32; p has at least that many), compared
// a word at a time: the words overlap, so every byte is covered without a byte loop.
[[gnu::always_inline]] inline bool Starts_With_Short(const char* p, std::string_view expected) {
    const std::size_t n = expected.size();
    const char* e = expected.data();
    if (n < 8 || n > 32)
        return std::string_view(p, n) == expected;
    bool same = Same_Word<std::uint64_t>(p, e) && Same_Word<std::uint64_t>(p + n - 8, e + n - 8);
    if (n > 16)
        same = same && Same_Word<std::uint64_t>(p + 8, e + 8) &&
               Same_Word<std::uint64_t>(p + n - 16, e + n - 16);
    return same;
}

// Appends a row whose fields are all absent and gives its first field. Absent fields are added
// 64 rows at a time and cut back by Trim_Rows, so a row rarely calls into the vector.
Xml_Table_Field* Add_Row(Xml_Table_List& list) {
    const std::size_t needed = (list.row_count + 1) * list.width;
    if (needed > list.fields.size()) {
        if (needed > list.fields.capacity())
            list.fields.reserve(std::max(needed, 2 * list.fields.capacity()));
        list.fields.resize(std::min(list.fields.capacity(), needed + 63 * list.width));
    }
    ++list.row_count;
    return list.fields.data() + (list.row_count - 1) * list.width;
}

// Room for the rows a list is likely to hold, judged from the bytes of its first row and the bytes
// left in the file (which may hold further lists, so the guess errs high; rooms never touched cost
// no memory), so that the fields are not moved as the list grows.
void Reserve_Rows(Xml_Table_List& list, std::size_t first_row_bytes, std::size_t bytes_left,
                  std::size_t max_rows) {
    const std::size_t rows = std::min(max_rows, bytes_left / std::max<std::size_t>(first_row_bytes, 1) + 1);
    list.fields.reserve(rows * list.width);
}

void Trim_Rows(Xml_Table_List& list) {
    list.fields.resize(list.row_count * list.width);
}

// Stores one attribute into the row if it is requested and the first of its name (the names asked
// for are distinct). The search starts after the previous match, so a row in the requested order
// (every row this program writes) costs one comparison per attribute; any other order is found all
// the same. value_offset is where the value lies in the table's text.
void Take_Attribute(Xml_Table_Field* values, const std::vector<std::string>& names, std::size_t& next,
                    std::string_view name, std::size_t value_offset, std::size_t value_length) {
    const std::size_t count = names.size();
    std::size_t k = next < count ? next : 0;
    for (std::size_t tried = 0; tried < count; ++tried, k = k + 1 < count ? k + 1 : 0) {
        if (!Same_Short_Text(names[k], name))
            continue;
        if (values[k].length == Xml_Table_Field::Absent)
            values[k] = {static_cast<std::uint32_t>(value_offset), static_cast<std::uint32_t>(value_length)};
        next = k + 1;
        return;
    }
}

// The lists of a parsed document. The values of the requested attributes are copied into values, the
// text the fields then lie in.
void Read_Document(const pugi::xml_document& doc, const std::vector<Xml_Table_Spec>& specs,
                   std::size_t max_rows, Xml_Table& table, std::string& values) {
    const pugi::xml_node root = Xml_Root(doc);
    for (std::size_t l = 0; l < specs.size(); ++l) {
        const pugi::xml_node list = Xml_Child(root, specs[l].list_name);
        Xml_Table_List& out = table.lists[l];
        out.present = static_cast<bool>(list);
        const std::vector<std::string>& names = specs[l].attributes;
        for (pugi::xml_node row = list.first_child(); row; row = row.next_sibling()) {
            if (out.row_count >= max_rows) {
                ++out.dropped_rows;
                continue;
            }
            Xml_Table_Field* fields = Add_Row(out);
            // Each field the first attribute of its name.
            for (std::size_t k = 0; k < names.size(); ++k) {
                const pugi::xml_attribute attribute = row.attribute(names[k].c_str());
                if (!attribute)
                    continue;
                const std::string_view value = attribute.value();
                fields[k] = {static_cast<std::uint32_t>(values.size()),
                             static_cast<std::uint32_t>(value.size())};
                values += value;
            }
        }
    }
}

// ---- the direct reader of table files as this program writes them ------------------------------
//
// A table file as Xml_Table_Writer writes it is read without building a document: one pass over the
// bytes, every field a view into them. The direct reader takes only a narrow, plainly well-formed
// form: the root element first (no declaration, no byte-order mark), list elements in it, empty row
// elements in those with double-quoted attributes separated by blanks, values without "&", "<" or
// characters below U+0020 (so nothing to unescape or normalise), ASCII names, no text, whitespace
// or other nodes between elements, and after the root at most one comment (without "--") and
// whitespace. Anything else, well-formed or not, is left to pugixml, whose reading it equals.

// Byte classes of the direct reader: ASCII name characters, and the bytes that end (or, but for the
// quote, spoil) an attribute value of the narrow form.
enum : unsigned char { Name_Start = 1, Name_Char = 2, Value_Stop = 4 };

constexpr std::array<unsigned char, 256> Byte_Classes = [] {
    std::array<unsigned char, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
        if (start)
            classes[c] |= Name_Start;
        if (start || (c >= '0' && c <= '9') || c == '-' || c == '.')
            classes[c] |= Name_Char;
        if (c < 0x20 || c == '"' || c == '&' || c == '<')
            classes[c] |= Value_Stop;
    }
    return classes;
}();

bool Is(char c, unsigned char byte_class) {
    return (Byte_Classes[static_cast<unsigned char>(c)] & byte_class) != 0;
}

class Table_Text_Reader {
public:
    Table_Text_Reader(std::string_view text, const std::vector<Xml_Table_Spec>& specs, std::size_t max_rows,
                      Xml_Table& table)
        : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), specs_(specs),
          max_rows_(max_rows), table_(table) {}

    // Reads the whole text into the table's lists; false (lists left partly filled) when the text is
    // not of the narrow form.
    bool Read() {
        // A list or an attribute asked for twice is read twice from the same place: left to pugixml.
        for (std::size_t l = 0; l < specs_.size(); ++l) {
            for (std::size_t m = l + 1; m < specs_.size(); ++m)
                if (specs_[l].list_name == specs_[m].list_name)
                    return false;
            const std::vector<std::string>& names = specs_[l].attributes;
            for (std::size_t a = 0; a < names.size(); ++a) {
                for (std::size_t b = a + 1; b < names.size(); ++b)
                    if (names[a] == names[b])
                        return false;
                // A name the narrow form cannot hold is left to pugixml too.
                if (names[a].empty() || !Is(names[a][0], Name_Start) ||
                    !std::all_of(names[a].begin(), names[a].end(), [](char c) { return Is(c, Name_Char); }))
                    return false;
            }
        }
        prefixes_.resize(specs_.size());
        for (std::size_t l = 0; l < specs_.size(); ++l)
            for (const std::string& name : specs_[l].attributes) {
                std::string prefix(1, ' ');
                prefix.append(name).append("=\"");
                prefixes_[l].push_back(std::move(prefix));
            }
        if (!Take('<'))
            return false;
        const std::string_view root = Name();
        if (root.empty())
            return false;
        if (!Take_Text("/>")) {
            if (!Take('>'))
                return false;
            while (!Take_Text("</"))
                if (!List())
                    return false;
            if (!Take_Text(root) || !Take('>'))
                return false;
        }
        return Trailer();
    }

private:
    bool Take(char c) {
        if (p_ == end_ || *p_ != c)
            return false;
        ++p_;
        return true;
    }
    bool Take_Text(std::string_view expected) {
        if (static_cast<std::size_t>(end_ - p_) < expected.size())
            return false;
        for (std::size_t i = 0; i < expected.size(); ++i) // short texts: no library call
            if (p_[i] != expected[i])
                return false;
        p_ += expected.size();
        return true;
    }
    // The bytes from here up to the first not of the class (the hot loop keeps its cursor local).
    std::string_view Run_Of(unsigned char byte_class) {
        const char* const start = p_;
        const char* p = p_;
        while (p != end_ && Is(*p, byte_class))
            ++p;
        p_ = p;
        return {start, static_cast<std::size_t>(p - start)};
    }
    std::string_view Name() {
        if (p_ == end_ || !Is(*p_, Name_Start))
            return {};
        return Run_Of(Name_Char);
    }
    // The bytes up to the first of Value_Stop, sixteen at a time where sixteen are left: most values
    // are settled by one block.
    std::string_view Value() {
        const char* const start = p_;
        const char* p = p_;
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i amp = _mm_set1_epi8('&');
        const __m128i less = _mm_set1_epi8('<');
        const __m128i control = _mm_set1_epi8(0x1F);
        while (end_ - p >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            // A byte below 0x20 is one whose unsigned minimum with 0x1F is itself.
            const __m128i stops =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, amp)),
                             _mm_or_si128(_mm_cmpeq_epi8(block, less),
                                          _mm_cmpeq_epi8(_mm_min_epu8(block, control), block)));
            if (const auto mask = static_cast<unsigned>(_mm_movemask_epi8(stops)); mask != 0) {
                p += std::countr_zero(mask);
                p_ = p;
                return {start, static_cast<std::size_t>(p - start)};
            }
            p += 16;
        }
#endif
        while (p != end_ && !Is(*p, Value_Stop))
            ++p;
        p_ = p;
        return {start, static_cast<std::size_t>(p - start)};
    }

    // The requested list of this name that has not met its element yet, or null.
    Xml_Table_List* Requested_List(std::string_view name) {
        for (std::size_t l = 0; l < specs_.size(); ++l)
            if (specs_[l].list_name == name && !table_.lists[l].present) {
                table_.lists[l].present = true;
                list_names_ = &specs_[l].attributes;
                list_prefixes_ = &prefixes_[l];
                return &table_.lists[l];
            }
        return nullptr;
    }

    // One list element.
    bool List() {
        if (!Take('<'))
            return false;
        const std::string_view name = Name();
        if (name.empty())
            return false;
        Xml_Table_List* list = Requested_List(name);
        if (Take_Text("/>"))
            return true;
        if (!Take('>'))
            return false;
        while (!Take_Text("</"))
            if (!Row(list))
                return false;
        return Take_Text(name) && Take('>');
    }

    // One empty row element with its attributes.
    bool Row(Xml_Table_List* list) {
        const char* const row_start = p_;
        if (!Take('<') || Name().empty())
            return false;
        Xml_Table_Field* values = nullptr;
        if (list != nullptr && list->row_count < max_rows_)
            values = Add_Row(*list);
        else if (list != nullptr)
            ++list->dropped_rows;
        std::size_t next = 0;
        while (true) {
            // The attribute this program writes next, with its blank, name and opening quote, is
            // compared in one go: that is every attribute of every row this program writes.
            if (values != nullptr && next < list_prefixes_->size()) {
                const std::string& prefix = (*list_prefixes_)[next];
                if (static_cast<std::size_t>(end_ - p_) >= prefix.size() && Starts_With_Short(p_, prefix)) {
                    p_ += prefix.size();
                    const std::string_view value = Value();
                    if (!Take('"'))
                        return false;
                    if (values[next].length == Xml_Table_Field::Absent)
                        values[next] = {static_cast<std::uint32_t>(value.data() - begin_),
                                        static_cast<std::uint32_t>(value.size())};
                    ++next;
                    continue;
                }
            }
            if (Take_Text("/>"))
                break;
            if (!Take(' '))
                return false;
            while (Take(' ')) {
            }
            // Any other attribute is found by name.
            const std::string_view name = Name();
            if (name.empty() || !Take_Text("=\""))
                return false;
            const std::string_view value = Value();
            if (!Take('"'))
                return false;
            if (values != nullptr)
                Take_Attribute(values, *list_names_, next, name,
                               static_cast<std::size_t>(value.data() - begin_), value.size());
        }
        if (values != nullptr && list->row_count == 1)
            Reserve_Rows(*list, static_cast<std::size_t>(p_ - row_start), static_cast<std::size_t>(end_ - p_),
                         max_rows_);
        return true;
    }

    // After the root: at most one comment, then whitespace only.
    bool Trailer() {
        if (Take_Text("<!--")) {
            const std::string_view rest(p_, static_cast<std::size_t>(end_ - p_));
            const std::size_t end = rest.find("--");
            if (end == std::string_view::npos || rest.substr(end, 3) != "-->")
                return false;
            for (std::size_t i = 0; i < end; ++i)
                if (static_cast<unsigned char>(rest[i]) < 0x20)
                    return false;
            p_ += end + 3;
        }
        for (; p_ != end_; ++p_)
            if (*p_ != ' ' && *p_ != '\t' && *p_ != '\r' && *p_ != '\n')
                return false;
        return true;
    }

    const char* const begin_;
    const char* p_;
    const char* const end_;
    const std::vector<Xml_Table_Spec>& specs_;
    std::size_t max_rows_;
    Xml_Table& table_;
    const std::vector<std::string>* list_names_ = nullptr;
    // For each requested list, the text before each requested value as written: ' ', name, '="'.
    std::vector<std::vector<std::string>> prefixes_;
    const std::vector<std::string>* list_prefixes_ = nullptr;
};

} // namespace

Xml_Table Read_Xml_Table(const std::filesystem::path& path, const std::vector<Xml_Table_Spec>& specs,
                         std::size_t max_rows) {
    Xml_Table table;
    table.lists.resize(specs.size());
    for (std::size_t l = 0; l < specs.size(); ++l)
        table.lists[l].width = specs[l].attributes.size();
    // As Load_Xml_File: a file that is there but cannot be read is Malformed, not Missing.
    File_Read_Result file = Read_Input_File(path);
    if (file.state == File_Read_State::Missing)
        return table;
    if (file.state == File_Read_State::Unusable) {
        table.load = {Xml_Load_State::Malformed, file.message};
        return table;
    }
    table.text = std::make_unique<std::string>(std::move(file.bytes));
    if (!Table_Text_Reader(*table.text, specs, max_rows, table).Read()) {
        // Not of the narrow form: the full parser reads it (or tells what is wrong with it).
        for (Xml_Table_List& list : table.lists) {
            Xml_Table_List empty;
            empty.width = list.width;
            list = std::move(empty);
        }
        pugi::xml_document doc;
        table.load = Parse_Xml_Text(*table.text, doc, Path_Text(path));
        auto values = std::make_unique<std::string>();
        if (table.load.state == Xml_Load_State::Loaded)
            Read_Document(doc, specs, max_rows, table, *values);
        table.text = std::move(values);
    } else {
        table.load.state = Xml_Load_State::Loaded;
    }
    for (Xml_Table_List& list : table.lists) {
        Trim_Rows(list);
        list.text = table.text->data();
    }
    return table;
}

} // namespace tessaro

namespace tessaro {

namespace {

// Appends an attribute value escaped as pugixml escapes it, up to the first NUL character.
void Append_Escaped(std::string& out, std::string_view value) {
    std::size_t plain = 0; // start of the run not yet copied
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto c = static_cast<unsigned char>(value[i]);
        if (c >= 0x20 && c != '&' && c != '<' && c != '"')
            continue;
        out.append(value, plain, i - plain);
        plain = i + 1;
        switch (c) {
        case 0:
            return;
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default: // a control character, as two decimal digits
            out += "&#";
            out += static_cast<char>('0' + c / 10);
            out += static_cast<char>('0' + c % 10);
            out += ';';
            break;
        }
    }
    out.append(value, plain, value.size() - plain);
}

} // namespace

Xml_Table_Writer::Xml_Table_Writer(std::string_view root_name, std::size_t expected_bytes)
    : root_name_(root_name) {
    text_.reserve(expected_bytes);
    text_ += '<';
    text_ += root_name;
}

void Xml_Table_Writer::Begin_List(std::string_view name) {
    if (!root_has_lists_)
        text_ += '>';
    root_has_lists_ = true;
    list_name_ = name;
    list_has_rows_ = false;
    text_ += '<';
    text_ += name;
}

void Xml_Table_Writer::End_List() {
    if (!list_has_rows_) {
        text_ += "/>";
        return;
    }
    text_ += "</";
    text_ += list_name_;
    text_ += '>';
}

void Xml_Table_Writer::Begin_Row() {
    if (!list_has_rows_)
        text_ += '>';
    list_has_rows_ = true;
    text_ += "<row";
}

void Xml_Table_Writer::Attribute(std::string_view name, std::string_view value) {
    text_ += ' ';
    text_ += name;
    text_ += "=\"";
    Append_Escaped(text_, value);
    text_ += '"';
}

void Xml_Table_Writer::End_Row() {
    text_ += "/>";
}

std::string Xml_Table_Writer::Finish(std::string_view comment) {
    if (root_has_lists_) {
        text_ += "</";
        text_ += root_name_;
        text_ += '>';
    } else {
        text_ += "/>";
    }
    text_ += "<!--";
    text_ += comment;
    text_ += "-->";
    return std::move(text_);
}

} // namespace tessaro
