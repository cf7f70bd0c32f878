// The shared XML rules of the project files and the settings file, over pugixml.
//
// Reading: the document is parsed in place with pugixml's default flags, which drop an XML declaration,
// processing instructions, comments and a document type, so the first node of the document is the
// root element even in a hand-edited file; parse_fragment is added only so that text outside the root
// stays visible to be refused. Values are found by exact (case-sensitive) name.
// A document is well-formed only with exactly one root element, nothing but blanks (and the dropped
// nodes) around it, and no NUL character: text or CDATA outside the root, a second root or anything
// after a NUL makes the file Malformed, as the parser would otherwise drop it without a word.
// Writing: no declaration, no indentation, UTF-8, through a temporary file and a rename.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "toolkit/Status.h"

namespace tessaro {

// What came of loading an XML file.
enum class Xml_Load_State {
    Missing,   // no file: every value takes its fallback
    Loaded,    // parsed; Xml_Root gives the root
    Malformed, // there, but unusable: not well-formed XML, or not a readable regular file of at most
               // Max_Input_File_Bytes (a folder, a FIFO, no permission, too large); message says which,
               // with the file's path
};

struct Xml_Load_Result {
    Xml_Load_State state = Xml_Load_State::Missing;
    Text_Message message; // why a Malformed file is refused, with its path
};

// Loads path into doc (emptied first). A file that is there but cannot be read is Malformed, not
// Missing: its owner must not replace it with defaults as if it had never existed.
// Text made only of blanks between elements carries no meaning and is dropped. Files whose values are
// element texts (ParGen.xml, Tessaro.xml) pass Xml_Blank_Text::Keep_Value so that a value made only of
// blanks (a host name of two spaces) reads back as it was saved.
enum class Xml_Blank_Text { Drop, Keep_Value };

Xml_Load_Result Load_Xml_File(const std::filesystem::path& path, pugi::xml_document& doc,
                              Xml_Blank_Text blank_text = Xml_Blank_Text::Drop);

// Parses XML text held in memory into doc (emptied first), which keeps a copy of it; message names
// source on failure.
Xml_Load_Result Parse_Xml_Text(std::string_view text, pugi::xml_document& doc, std::string_view source,
                               Xml_Blank_Text blank_text = Xml_Blank_Text::Drop);

// Parses bytes into doc without a copy: the parser writes into bytes, and doc's names and values point
// into them (for a UTF-8 file; a file in another encoding is converted into memory doc holds), so bytes
// must not be changed as long as doc is used. bytes keeps its size (its storage may move once, to make
// room for a terminating NUL: take bytes.data() after the call).
Xml_Load_Result Parse_Xml_In_Place(std::string& bytes, pugi::xml_document& doc, std::string_view source,
                                   Xml_Blank_Text blank_text = Xml_Blank_Text::Drop);

// The root: the first node at the document's top level, whatever its name. Null when the document
// is empty or that node is not an element.
pugi::xml_node Xml_Root(const pugi::xml_document& doc);

// The first child element of node whose name equals name exactly. Null when there is none.
pugi::xml_node Xml_Child(pugi::xml_node node, std::string_view name);

// The text of an element: its text and CDATA children joined. No value when the element is null or
// holds child elements instead of text.
std::optional<std::string> Xml_Text(pugi::xml_node element);

// Xml_Text of the first child element of root named name.
std::optional<std::string> Xml_Child_Text(pugi::xml_node root, std::string_view name);

// The document as the project files store it: no declaration, no indentation, UTF-8. expected_bytes:
// about the size of the text, reserved at once.
std::string Xml_To_Text(const pugi::xml_document& doc, std::size_t expected_bytes = 0);

// Writes the document to path (no declaration, no indentation, UTF-8) through a temporary file.
Status Save_Xml_File(const pugi::xml_document& doc, const std::filesystem::path& path);

} // namespace tessaro
