/*
 * Loads a configuration folder's S7comm and BACnet tables into the editors' grids, changes them,
 * runs the editors' own checks on them and saves through the editors' writers.
 * Import_PLC_Tags_Into loads both tables, finds the first free byte of the chosen direction, reads
 * the tag rows, appends the new rules and, on request, one BACnet object per new rule. It then
 * checks and saves the S7comm file before the BACnet file. Link_Uncovered_Rules does the BACnet
 * part alone for rules that already exist. Every refusal is collected as a message in the outcome,
 * and any refusal raised before the save step returns before a file is written.
 */
#include "points/Tag_Project.h"

#include "bacnet/BACnet_Grid.h"
#include "bacnet/BACnet_Limits.h"
#include "image/Exchange_Areas.h"
#include "points/Tag_Texts.h"
#include "s7/S7_Check.h"
#include "s7/S7_Grid.h"
#include "s7/S7_Names.h"

namespace tessaro {

namespace {

// The editors' tables of the configuration, or why they cannot be changed safely: a file that is not
// well-formed, or rows beyond the tables that a save would lose.
struct Loaded_Tables {
    S7_Editor_Tables s7;
    BACnet_Editor_Tables bacnet;
};

// Both files are loaded even when the first one fails, so every load problem is reported together.
// A table whose load failed is refused with its status. A table that loaded but dropped rows
// beyond its grid is refused too, because saving that grid would lose those rows. The BACnet
// table's room is the read grid's Row_Count less one. The result is refusals.empty(), so messages
// already in the vector also make it false.
bool Load_Tables(const std::filesystem::path& folder, Loaded_Tables& tables, const Text_Table& texts,
                 std::vector<std::string>& refusals) {
    tables.s7 = Load_S7_Editor_Tables(folder);
    tables.bacnet = Load_BACnet_Editor_Tables(folder);
    if (!tables.s7.load.status)
        refusals.push_back(std::string(S7_File_Name) + ": " + tables.s7.load.status.Text(texts));
    else if (const Text_Message dropped = S7_Dropped_Rows_Message(tables.s7.load); !dropped.empty())
        refusals.push_back(std::string(S7_File_Name) + ": " + dropped.Text(texts));
    if (!tables.bacnet.load.status)
        refusals.push_back("BACnet_Slave.xml: " + tables.bacnet.load.status.Text(texts));
    else if (const Text_Message dropped = BACnet_Dropped_Rows_Message(
                 tables.bacnet.load, static_cast<std::size_t>(tables.bacnet.read.Row_Count() - 1));
             !dropped.empty())
        refusals.push_back("BACnet_Slave.xml: " + dropped.Text(texts));
    return refusals.empty();
}

Grid& S7_Grid_Of(Loaded_Tables& tables, S7_List list) {
    return list == S7_List::Read ? tables.s7.read : tables.s7.write;
}
Grid& BACnet_Grid_Of(Loaded_Tables& tables, BACnet_List list) {
    return list == BACnet_List::Read ? tables.bacnet.read : tables.bacnet.write;
}

// The objects of the links into their tables; false (with a refusal) when a table is full.
bool Add_Objects(Loaded_Tables& tables, const std::vector<BACnet_Link>& links, const Text_Table& texts,
                 std::vector<std::string>& refusals) {
    // Each link goes to the BACnet table of the direction its S7 list maps to, and each table is
    // appended once. The first table that cannot take its objects stops the loop with a refusal
    // naming the object limit for the long_names setting. A table appended before that stays
    // changed only in memory, because the callers then return without saving.
    for (const BACnet_List list : {BACnet_List::Read, BACnet_List::Write}) {
        std::vector<TBACnet_Object> objects;
        for (const BACnet_Link& link : links)
            if (BACnet_List_Of(link.list) == list)
                objects.push_back(link.object);
        if (!Append_BACnet_Objects(BACnet_Grid_Of(tables, list), objects)) {
            refusals.push_back(texts.Get_Text(Tag_Text::Link_Too_Many) +
                               std::to_string(BACnet_Object_Limit_For(tables.bacnet.long_names)));
            return false;
        }
    }
    return true;
}

// The editors' checks on the changed tables.
bool Check_Tables(const Loaded_Tables& tables, bool s7, bool bacnet, const Text_Table& texts,
                  std::vector<std::string>& refusals) {
    // Controllo_dati gets both S7 grids and the two area sizes, so a rule past NByte_IN or
    // NByte_OUT is refused here as the editor's save would refuse it.
    if (s7)
        if (const auto error = Controllo_dati(tables.s7.read, tables.s7.write, NByte_IN, NByte_OUT))
            refusals.push_back(std::string(S7_File_Name) + ": " + S7_Check_Message(*error, texts));
    if (bacnet)
        if (const auto error =
                Check_BACnet_Grids(tables.bacnet.read, tables.bacnet.write, tables.bacnet.long_names)) {
            // A full object table is reported with the link window's own text and the check's
            // suffix instead of the file prefix, so it reads like the refusal from Add_Objects.
            if (error->text_id == BACnet_Text::Too_Many_Objects)
                refusals.push_back(texts.Get_Text(Tag_Text::Link_Too_Many) + error->suffix);
            else
                refusals.push_back("BACnet_Slave.xml: " + BACnet_Check_Message(*error, texts));
        }
    return refusals.empty();
}

// The rule lists are rebuilt from the grids, so the saved file holds exactly what the grids hold
// after the append.
Status Save_S7(const std::filesystem::path& folder, const Loaded_Tables& tables) {
    S7_Protocol_Lists lists;
    lists.read = S7_Grid_Rules(tables.s7.read, S7_List::Read);
    lists.write = S7_Grid_Rules(tables.s7.write, S7_List::Write);
    return Save_S7_Protocol(folder / S7_File_Name, lists);
}

Status Save_BACnet(const std::filesystem::path& folder, const Loaded_Tables& tables) {
    TBACnet_Object_Table table;
    table.BACnet_in_Read = Grid_To_Objects(tables.bacnet.read);
    table.BACnet_in_Write = Grid_To_Objects(tables.bacnet.write);
    return Save_BACnet_Objects(folder, table);
}

} // namespace

// For example, row 7 with detail "X" gives "7: " then the message text, followed directly by "X"
// with nothing added between them.
std::string Tag_Problem_Text(const Tag_Problem& problem, const Text_Table& texts) {
    std::string text = std::to_string(problem.row) + ": " + texts.Get_Text(problem.text_id);
    if (!problem.detail.empty())
        text += problem.detail;
    return text;
}

Tag_Import_Outcome Import_PLC_Tags_Into(const std::filesystem::path& folder,
                                        const Tag_Import_Request& request, const Text_Table& texts) {
    Tag_Import_Outcome outcome;
    Loaded_Tables tables;
    if (!Load_Tables(folder, tables, texts, outcome.refusals))
        return outcome;
    const S7_List list = request.options.list;
    const BACnet_List object_list = BACnet_List_Of(list);
    // Free space is counted over the rules of the chosen list and the BACnet objects of the same
    // direction, so a new tag cannot land on bytes that either side already uses.
    const int first_free = First_Free_Byte(S7_Grid_Rules(S7_Grid_Of(tables, list), list),
                                           Grid_To_Objects(BACnet_Grid_Of(tables, object_list)));
    Tag_Import_Result read = Read_PLC_Tags(request.rows, request.options, first_free);
    outcome.unreadable = read.unreadable;
    // A refusal tied to a row gets the file name and the row in front, for example "tags.csv:12:
    // ...". A refusal with row 0, such as missing columns, shows only its message.
    if (read.refusal) {
        const std::string where = request.file_name.empty() ? std::string() : request.file_name + ":";
        outcome.refusals.push_back(read.refusal->row > 0 ? where + Tag_Problem_Text(*read.refusal, texts)
                                                         : texts.Get_Text(read.refusal->text_id));
        return outcome;
    }
    // Unreadable rows refuse the whole import unless the request skips them. The message ends with
    // how many rows were unreadable.
    if (!read.unreadable.empty() && !request.skip_unreadable) {
        outcome.refusals.push_back(texts.Get_Text(Tag_Text::Rows_Unreadable) +
                                   std::to_string(read.unreadable.size()));
        return outcome;
    }
    if (read.tags.empty()) {
        outcome.refusals.push_back(texts.Get_Text(Tag_Text::No_Tags));
        return outcome;
    }

    std::vector<TS7_Rule> rules;
    for (const Imported_Tag& tag : read.tags)
        rules.push_back(tag.rule);
    Grid& grid = S7_Grid_Of(tables, list);
    // Append_S7_Rules leaves the grid unchanged when it fails, so the total is the rules already
    // there plus the new ones. For example, 250 existing rules and 10 tags give "260 / " followed
    // by S7_Max_Rules.
    if (!Append_S7_Rules(grid, list, rules)) {
        const std::size_t total = S7_Grid_Rules(grid, list).size() + rules.size();
        outcome.refusals.push_back(texts.Get_Text(Tag_Text::Too_Many_Rules) + std::to_string(total) + " / " +
                                   std::to_string(S7_Max_Rules));
        return outcome;
    }
    std::vector<BACnet_Link> links;
    if (request.bacnet) {
        // Append_S7_Rules puts the new rules after the last data row, so they are the last
        // rules.size() rules of the grid. first_new is the 0-based index of the first new rule,
        // and BACnet_Link_Text later adds 1 to it for display.
        const std::size_t first_new = S7_Grid_Rules(grid, list).size() - rules.size();
        for (std::size_t i = 0; i < rules.size(); ++i)
            if (auto object = BACnet_Object_For_Rule(rules[i], list))
                links.push_back({list, static_cast<int>(first_new + i), std::move(*object)});
        if (!Add_Objects(tables, links, texts, outcome.refusals))
            return outcome;
    }
    // The S7comm check always runs, because the rules changed. The BACnet check runs only when
    // objects were added.
    if (!Check_Tables(tables, true, request.bacnet, texts, outcome.refusals))
        return outcome;
    // The S7comm file is written first. If the BACnet save then fails, the refusal is returned
    // while the S7comm file is already written.
    if (const Status saved = Save_S7(folder, tables); !saved) {
        outcome.refusals.push_back(saved.message());
        return outcome;
    }
    if (request.bacnet) {
        if (const Status saved = Save_BACnet(folder, tables); !saved) {
            outcome.refusals.push_back(saved.message());
            return outcome;
        }
    }
    outcome.saved = true;
    outcome.tags = std::move(read.tags);
    outcome.objects_added = static_cast<int>(links.size());
    return outcome;
}

// The rules and objects are rebuilt from the loaded grids, so only the rows that the grids hold
// take part.
BACnet_Link_Outcome Link_Uncovered_Rules(const std::filesystem::path& folder, const Text_Table& texts) {
    BACnet_Link_Outcome outcome;
    Loaded_Tables tables;
    if (!Load_Tables(folder, tables, texts, outcome.refusals))
        return outcome;
    S7_Protocol_Lists rules;
    rules.read = S7_Grid_Rules(tables.s7.read, S7_List::Read);
    rules.write = S7_Grid_Rules(tables.s7.write, S7_List::Write);
    TBACnet_Object_Table objects;
    objects.BACnet_in_Read = Grid_To_Objects(tables.bacnet.read);
    objects.BACnet_in_Write = Grid_To_Objects(tables.bacnet.write);
    std::vector<BACnet_Link> links = Links_For_Uncovered_Rules(rules, objects);
    // An empty result returns saved false with no refusal, which tells the caller there was
    // nothing to do rather than that something refused.
    if (links.empty())
        return outcome; // nothing to do, nothing saved
    // Check_Tables skips the S7comm check here because only the BACnet tables changed.
    if (!Add_Objects(tables, links, texts, outcome.refusals) ||
        !Check_Tables(tables, false, true, texts, outcome.refusals))
        return outcome;
    if (const Status saved = Save_BACnet(folder, tables); !saved) {
        outcome.refusals.push_back(saved.message());
        return outcome;
    }
    outcome.saved = true;
    outcome.created = std::move(links);
    return outcome;
}

// For example, a Read link with rule_index 2 and an object "Analog Input" at Position 0, Bit 0,
// Length 4, Mnemonic Name gives: Read 3 -> Analog Input at 0.0 length 4 "Name".
std::string BACnet_Link_Text(const BACnet_Link& link) {
    const TBACnet_Object& object = link.object;
    return std::string(link.list == S7_List::Read ? "Read " : "Write ") +
           std::to_string(link.rule_index + 1) + " -> " + object.Data_Type + " at " + object.Position + "." +
           object.Bit + " length " + object.Length + " \"" + object.Mnemonic + "\"";
}

} // namespace tessaro
