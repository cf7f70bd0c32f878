// Files that people edit by hand, copy between laptops and receive by e-mail: whatever a file holds,
// every reader gives its documented fallback or an error naming the file, without crashing, waiting
// or taking unbounded memory; and every writer keeps the previous file when a save fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "bacnet/BACnet_Limits.h"
#include "bacnet/BACnet_Names.h"
#include "bacnet/BACnet_Slave_File.h"
#include "bacnet/EDE_Export.h"
#include "comm/ParGen.h"
#include "image/Image_Build.h"
#include "s7/S7_Names.h"
#include "s7/S7_Protocol.h"
#include "shell/Settings.h"
#include "text/Language.h"
#include "toolkit/File_Io.h"
#include "toolkit/Legacy_String.h"
#include "update/Boot_Job.h"
#include "update/Update_Constants.h"

using namespace tessaro;
using namespace std::string_literals;
namespace fs = std::filesystem;

namespace {

std::string Repeat(std::string_view piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

bool Same(const Application_Settings& a, const Application_Settings& b) {
    return a.project_name == b.project_name && a.ip_address == b.ip_address && a.language == b.language &&
           a.enable_internet == b.enable_internet && a.enable_update == b.enable_update &&
           a.enable_jump_field_tables == b.enable_jump_field_tables &&
           a.double_click_auto_size == b.double_click_auto_size;
}

bool Mentions(const Status& status, std::string_view text) {
    return !status.ok() && status.message().find(text) != std::string::npos;
}

// A base folder laid out as the program lays it out, with one configuration, in a temporary folder.
class Hostile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("tessaro_hostile_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        base = dir / "base";
        config = base / "PROJECTS" / "Plant";
        language_folder = base / "LANGUAGE";
        fs::create_directories(config / "bin");
        fs::create_directories(language_folder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir, ignored);
    }

    fs::path Settings_File() const { return base / Settings_File_Name; }
    fs::path ParGen_File() const { return config / ParGen_File_Name; }
    fs::path S7_File() const { return config / S7_File_Name; }
    fs::path BACnet_File() const { return config / BACnet_File_Name; }
    fs::path Language_File() const { return language_folder / "Hostile.lng"; }
    fs::path Ede_File() const { return dir / "export.csv"; }
    // Every file a reader takes from the user's folders.
    std::vector<fs::path> Input_Files() const {
        return {Settings_File(), ParGen_File(), S7_File(), BACnet_File(), Language_File()};
    }
    std::vector<fs::path> Project_Files() const { return {ParGen_File(), S7_File(), BACnet_File()}; }

    Status Export() const { return Export_EDE(config, "Plant", Ede_File(), Local_Time{2024, 5, 6, 7, 8, 9}); }

    static void Put(const fs::path& path, std::string_view bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Init_Language for the language of the hostile file; returns the language name it ends with.
    std::string Load_Language(Text_Table& table) const {
        std::string name = "Hostile";
        Init_Language(table, language_folder, name);
        return name;
    }

    // Every reader over files that are all unusable: each gives its fallback or names its file.
    void Expect_Fallbacks_Or_Errors(std::string_view reason) const {
        EXPECT_TRUE(Same(Read_Settings(base), Application_Settings()));
        const ParGen_Load_Result pargen = Load_ParGen(config);
        EXPECT_EQ(pargen.state, Xml_Load_State::Malformed);
        EXPECT_TRUE(Mentions(pargen.status, ParGen_File_Name)) << pargen.status.message();
        EXPECT_TRUE(Mentions(pargen.status, reason)) << pargen.status.message();
        EXPECT_EQ(pargen.parameters, ParGenParameters());
        const S7_Protocol_Load s7 = Load_S7_Protocol(S7_File());
        EXPECT_TRUE(Mentions(s7.status, S7_File_Name)) << s7.status.message();
        EXPECT_TRUE(Mentions(s7.status, reason)) << s7.status.message();
        EXPECT_TRUE(s7.lists.read.empty() && s7.lists.write.empty());
        const BACnet_Load_Result bacnet = Load_BACnet_Objects(config);
        EXPECT_TRUE(Mentions(bacnet.status, BACnet_File_Name)) << bacnet.status.message();
        EXPECT_TRUE(Mentions(bacnet.status, reason)) << bacnet.status.message();
        EXPECT_EQ(bacnet.table, TBACnet_Object_Table());
        EXPECT_FALSE(Long_Names_Option(config));
        EXPECT_EQ(Get_Type_BACnet(config), 0);
        Text_Table table;
        EXPECT_EQ(Load_Language(table), "English");
        EXPECT_EQ(table.Get_Text(0), "Begin");
    }

    // Each project file alone made unusable by make (the others absent): the image build and the EDE
    // export stop with an error naming that file and the reason, and write nothing.
    void Expect_Each_Project_File_Stops_Build_And_Export(const std::function<void(const fs::path&)>& make,
                                                         std::string_view reason) const {
        for (const fs::path& unusable : Project_Files()) {
            for (const fs::path& file : Project_Files()) {
                std::error_code ignored;
                fs::remove_all(file, ignored);
            }
            make(unusable);
            const std::string name = unusable.filename().string();
            const Image_Build_Result build = Build_Images(config);
            ASSERT_TRUE(build.error.has_value()) << name;
            EXPECT_EQ(build.error->file, name);
            EXPECT_NE(build.error->message().find(reason), std::string::npos) << build.error->message();
            if (unusable == S7_File())
                continue; // the export does not read the S7comm table
            const Status exported = Export();
            EXPECT_TRUE(Mentions(exported, name)) << exported.message();
            EXPECT_TRUE(Mentions(exported, reason)) << exported.message();
            EXPECT_FALSE(fs::exists(Ede_File())) << name;
        }
    }

    fs::path dir, base, config, language_folder;
};

} // namespace

TEST_F(Hostile, Empty_Files_Give_Fallbacks_Or_Name_The_File) {
    for (const std::string content : {"", " \r\n\t", "\xEF\xBB\xBF", "\xFF\xFE"}) {
        for (const fs::path& file : Input_Files())
            Put(file, content);
        EXPECT_TRUE(Same(Read_Settings(base), Application_Settings()));
        const ParGen_Load_Result pargen = Load_ParGen(config);
        EXPECT_TRUE(Mentions(pargen.status, ParGen_File_Name)) << pargen.status.message();
        EXPECT_EQ(pargen.parameters, ParGenParameters());
        EXPECT_TRUE(Mentions(Load_S7_Protocol(S7_File()).status, S7_File_Name));
        EXPECT_TRUE(Mentions(Load_BACnet_Objects(config).status, BACnet_File_Name));
        const Image_Build_Result build = Build_Images(config);
        ASSERT_TRUE(build.error.has_value());
        EXPECT_EQ(build.error->file, ParGen_File_Name);
        EXPECT_FALSE(Export().ok());
        EXPECT_FALSE(fs::exists(Ede_File()));
        // An empty language file is a language without translations: the name stays, the texts are English.
        Text_Table table;
        EXPECT_EQ(Load_Language(table), "Hostile");
        EXPECT_EQ(table.Get_Text(0), "Begin");
    }
}

TEST_F(Hostile, Folder_Where_A_File_Is_Expected_Is_Named_And_Never_Replaced) {
    for (const fs::path& file : Input_Files())
        fs::create_directory(file);
    Expect_Fallbacks_Or_Errors("folder");

    EXPECT_TRUE(Mentions(Save_Setting(base, Application_Settings()), Settings_File_Name));
    EXPECT_TRUE(Mentions(Save_ParGen(config, ParGenParameters()), ParGen_File_Name));
    EXPECT_TRUE(Mentions(Save_S7_Protocol(S7_File(), S7_Protocol_Lists()), S7_File_Name));
    EXPECT_TRUE(Mentions(Save_BACnet_Objects(config, TBACnet_Object_Table()), BACnet_File_Name));
    for (const fs::path& file : Input_Files())
        EXPECT_TRUE(fs::is_directory(file)) << file;
    Expect_Each_Project_File_Stops_Build_And_Export([](const fs::path& file) { fs::create_directory(file); },
                                                    "folder");

    // Folders where the program's outputs go.
    fs::create_directory(Ede_File());
    fs::create_directories(config / Bin_Folder_Name / Bank2_File_Name);
    fs::create_directory(base / Update_Job_File_Name);
    for (const fs::path& file : Project_Files())
        fs::remove(file);
    EXPECT_TRUE(Mentions(Export(), "folder"));
    const Image_Build_Result build = Build_Images(config);
    ASSERT_TRUE(build.images.has_value());
    EXPECT_TRUE(Mentions(Write_Images(config, *build.images), Bank2_File_Name));
    EXPECT_TRUE(
        Mentions(Compile_XML_Parameter_New_Boot(base, base / "MASTER", config, "192.168.2.205", 0, true, 0),
                 Update_Job_File_Name));
}

TEST_F(Hostile, Fifo_Where_A_File_Is_Expected_Is_Refused_Without_Waiting) {
    for (const fs::path& file : Input_Files())
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << file;
    // Opening a FIFO for reading waits for a writer. Should a reader ever wait, the guard below opens
    // each FIFO's writing end, which releases it, so the test fails instead of hanging.
    auto readers =
        std::async(std::launch::async, [this] { Expect_Fallbacks_Or_Errors("not a regular file"); });
    if (readers.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "a reader waited on a FIFO";
        while (readers.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready)
            for (const fs::path& file : Input_Files())
                if (const int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0)
                    ::close(fd);
    }
    readers.get();
}

namespace {
// Refuses to open any file whose mode allows no reading, as the system does for everyone but root; so
// the test runs the same as root.
int Open_As_Plain_User(const char* path, int flags) {
    struct stat info {};
    if (::stat(path, &info) == 0 && (info.st_mode & 0444) == 0) {
        errno = EACCES;
        return -1;
    }
    return ::open(path, flags);
}
} // namespace

TEST_F(Hostile, File_Without_Read_Permission_Is_Named) {
    File_System_Calls refusing;
    refusing.open_read = Open_As_Plain_User;
    const File_System_Calls previous = Set_File_System_Calls(refusing);
    for (const fs::path& file : Input_Files()) {
        Put(file, "<Par_Gen/>");
        fs::permissions(file, fs::perms::none);
    }
    Expect_Fallbacks_Or_Errors("Permission denied");
    Expect_Each_Project_File_Stops_Build_And_Export(
        [](const fs::path& file) {
            Put(file, "<r/>");
            fs::permissions(file, fs::perms::none);
        },
        "Permission denied");
    Set_File_System_Calls(previous);
}

TEST_F(Hostile, Hundred_Megabyte_Files_Are_Refused_Before_Reading) {
    for (const fs::path& file : Input_Files()) {
        Put(file, "<Par_Gen>");
        fs::resize_file(file, 100u * 1024u * 1024u); // sparse: takes no disk space
    }
    Expect_Fallbacks_Or_Errors("larger than 4 MB");
    const File_Read_Result read = Read_Input_File(ParGen_File());
    EXPECT_EQ(read.state, File_Read_State::Unusable);
    EXPECT_TRUE(read.bytes.empty());
    // The limit itself is read; one byte more is refused.
    fs::resize_file(ParGen_File(), Max_Input_File_Bytes);
    EXPECT_EQ(Read_Input_File(ParGen_File()).state, File_Read_State::Read);
    fs::resize_file(ParGen_File(), Max_Input_File_Bytes + 1);
    EXPECT_EQ(Read_Input_File(ParGen_File()).state, File_Read_State::Unusable);
    Expect_Each_Project_File_Stops_Build_And_Export(
        [](const fs::path& file) {
            Put(file, "<r>");
            fs::resize_file(file, 100u * 1024u * 1024u);
        },
        "larger than 4 MB");
}

TEST_F(Hostile, Deep_Nesting_Neither_Crashes_Nor_Hides_Other_Values) {
    const std::string deep = Repeat("<a>", 100000) + "x" + Repeat("</a>", 100000);
    Put(Settings_File(), "<Conf_Settings><lastlang><language>" + deep +
                             "</language></lastlang><lastipadd><ipaddress>10.0.0.1</ipaddress></lastipadd>"
                             "</Conf_Settings>");
    Put(ParGen_File(),
        "<Par_Gen><BACnet_Type>" + deep + "</BACnet_Type><BACnet_PORT>1</BACnet_PORT></Par_Gen>");
    Put(S7_File(), "<S7_Protocol><S7_Protocol_Read><row PLC_Address=\"1.2.3.4\">" + deep +
                       "</row></S7_Protocol_Read></S7_Protocol>");
    Put(BACnet_File(), "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"62\" "
                       "Position=\"0\" Bit=\"\" Length=\"4\" Mnemonic=\"T\">" +
                           deep + "</row></BACnet_in_Read></BACnet_to_Modbus>");

    const Application_Settings settings = Read_Settings(base);
    EXPECT_EQ(settings.language, "English"); // an element holding elements has no text
    EXPECT_EQ(settings.ip_address, "10.0.0.1");
    const ParGen_Load_Result pargen = Load_ParGen(config);
    ASSERT_TRUE(pargen.status.ok()) << pargen.status.message();
    EXPECT_EQ(pargen.parameters.Get("BACnet_Type"), "0");
    EXPECT_EQ(pargen.parameters.Get("BACnet_PORT"), "1");
    const S7_Protocol_Load s7 = Load_S7_Protocol(S7_File());
    ASSERT_EQ(s7.lists.read.size(), 1u);
    EXPECT_EQ(s7.lists.read[0].PLC_Address, "1.2.3.4");
    const BACnet_Load_Result bacnet = Load_BACnet_Objects(config);
    ASSERT_EQ(bacnet.table.BACnet_in_Read.size(), 1u);
    EXPECT_EQ(bacnet.table.BACnet_in_Read[0].Mnemonic, "T");
    const Image_Build_Result build = Build_Images(config);
    ASSERT_TRUE(build.images.has_value()) << build.error->message();
    EXPECT_EQ(build.images->bank1[Block_Offset::Object_Counts], 1);
    ASSERT_TRUE(Export());
    EXPECT_NE(Read_File(Ede_File()).value_or("").find("_T_0;"), std::string::npos);

    // Never closed: not well-formed, and said so.
    Put(ParGen_File(), "<Par_Gen>" + Repeat("<a>", 100000));
    EXPECT_TRUE(Mentions(Load_ParGen(config).status, "not a valid XML file"));
}

TEST_F(Hostile, Entity_Declarations_Are_Never_Expanded) {
    Put(dir / "secret.txt", "SECRET");
    const std::string doctype =
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\">" +
        std::string("<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">") +
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
        "<!ENTITY x SYSTEM \"file://" +
        (dir / "secret.txt").string() + "\">]>";
    Put(Settings_File(), doctype + "<Conf_Settings><lastproj><projectname>&d;&x;</projectname></lastproj>"
                                   "</Conf_Settings>");
    Put(ParGen_File(), doctype + "<Par_Gen><Eth_Conn_Device_Name>&d;&x;</Eth_Conn_Device_Name></Par_Gen>");
    Put(S7_File(), doctype + "<S7_Protocol><S7_Protocol_Read><row PLC_Address=\"&d;\" Mnemonic=\"&x;\"/>"
                             "</S7_Protocol_Read></S7_Protocol>");
    Put(BACnet_File(), doctype + "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" "
                                 "Eng_Unit=\"&d;\" Mnemonic=\"&x;\"/></BACnet_in_Read></BACnet_to_Modbus>");

    EXPECT_EQ(Read_Settings(base).project_name, "&d;&x;");
    EXPECT_EQ(Load_ParGen(config).parameters.Get("Eth_Conn_Device_Name"), "&d;&x;");
    const S7_Protocol_Load s7 = Load_S7_Protocol(S7_File());
    ASSERT_EQ(s7.lists.read.size(), 1u);
    EXPECT_EQ(s7.lists.read[0].PLC_Address, "&d;");
    EXPECT_EQ(s7.lists.read[0].Mnemonic, "&x;");
    ASSERT_TRUE(Export());
    const std::string exported = Read_File(Ede_File()).value_or("");
    // The texts as they stand, their ";" made blanks as in every EDE field.
    EXPECT_NE(exported.find("_&x _0;;&x ;0;0;&x ;&d ;\r\n"), std::string::npos) << exported;
    EXPECT_EQ(exported.find("SECRET"), std::string::npos);
    EXPECT_EQ(exported.find("aaaa"), std::string::npos);
}

TEST_F(Hostile, Invalid_Utf8_Is_Kept_As_It_Stands_In_Project_Files) {
    // A value is held exactly as stored: bytes that are not UTF-8 survive a load and a save unchanged.
    const std::string name = "Halle \xFF\xC0\x80 \xED\xA0\x80";
    Put(ParGen_File(), "<Par_Gen><Eth_Conn_Device_Name>" + name + "</Eth_Conn_Device_Name></Par_Gen>");
    const ParGen_Load_Result pargen = Load_ParGen(config);
    ASSERT_TRUE(pargen.status.ok());
    EXPECT_EQ(pargen.parameters.Get("Eth_Conn_Device_Name"), name);
    ASSERT_TRUE(Save_ParGen(config, pargen.parameters));
    EXPECT_EQ(Load_ParGen(config).parameters.Get("Eth_Conn_Device_Name"), name);
}

TEST_F(Hostile, Broken_Utf16_Project_File_Loads_The_Rest) {
    // UTF-16LE with a byte-order mark, a lone high surrogate in one value and an odd last byte.
    const std::u16string text = u"<Par_Gen><Eth_Conn_Device_Name>A\xD800Z</Eth_Conn_Device_Name>"
                                u"<BACnet_PORT>7</BACnet_PORT></Par_Gen>";
    std::string bytes = "\xFF\xFE";
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    Put(ParGen_File(), bytes + "x");
    const ParGen_Load_Result pargen = Load_ParGen(config);
    ASSERT_TRUE(pargen.status.ok()) << pargen.status.message();
    EXPECT_EQ(pargen.parameters.Get("BACnet_PORT"), "7");
    const std::string& name = pargen.parameters.Get("Eth_Conn_Device_Name");
    EXPECT_EQ(Utf16_To_Utf8(Utf8_To_Utf16(name)), name) << "not UTF-8";
}

TEST_F(Hostile, Broken_Language_Files_Give_Replacement_Characters) {
    const auto utf16 = [](std::u16string_view text, bool big_endian) {
        std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char16_t unit : text) {
            const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
            bytes += big_endian ? high : low;
            bytes += big_endian ? low : high;
        }
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string text0; // text 0 afterwards
        std::string text1;
    };
    const Case cases[] = {
        {"UTF-8 with invalid bytes", "\xEF\xBB\xBFSTR0 = a\xFF\x62\xC0\x80\nSTR1 = \xED\xA0\x80!",
         "a\uFFFDb\uFFFD\uFFFD", "\uFFFD\uFFFD\uFFFD!"},
        {"UTF-16LE with lone surrogates and an odd last byte",
         utf16(u"STR0 = a\xD800z\rSTR1 = \xDC00", false) + "x", "a\uFFFDz", "\uFFFD"},
        {"UTF-16BE with a reversed pair", utf16(u"STR0 = \xDC00\xD800\nSTR1 = ok", true), "\uFFFD\uFFFD",
         "ok"},
        {"NUL bytes inside lines", "STR0 = x\0\nSTR1 = y\0y"s, "x", "y\0y"s},
    };
    for (const Case& c : cases) {
        Put(Language_File(), c.bytes);
        Text_Table table;
        EXPECT_EQ(Load_Language(table), "Hostile") << c.what;
        EXPECT_EQ(table.Get_Text(0), c.text0) << c.what;
        EXPECT_EQ(table.Get_Text(1), c.text1) << c.what;
    }
}

TEST_F(Hostile, Nul_Bytes_In_Xml_Are_Named_Errors) {
    Put(Settings_File(),
        "<Conf_Settings><lastlang><language>De\0utsch</language></lastlang></Conf_Settings>"s);
    Put(ParGen_File(), "<Par_Gen><BACnet_PORT>4\0"
                       "7</BACnet_PORT></Par_Gen>"s);
    Put(S7_File(),
        "<S7_Protocol><S7_Protocol_Read><row PLC_Address=\"1.2\0.3.4\"/></S7_Protocol_Read></S7_Protocol>"s);
    EXPECT_TRUE(Same(Read_Settings(base), Application_Settings()));
    EXPECT_TRUE(Mentions(Load_ParGen(config).status, ParGen_File_Name));
    EXPECT_TRUE(Mentions(Load_S7_Protocol(S7_File()).status, S7_File_Name));
    Put(BACnet_File(),
        "<BACnet_to_Modbus><BACnet_in_Read><row Mnemonic=\"A\0B\"/></BACnet_in_Read></BACnet_to_Modbus>"s);
    EXPECT_TRUE(Mentions(Load_BACnet_Objects(config).status, BACnet_File_Name));
}

// Text, CDATA or a second element outside the root, and anything after a NUL, make a file that is not
// well-formed: every reader refuses it as it refuses any malformed file, rather than reading the root
// and dropping the rest without a word (which let the check pass and the build compile defaults).
TEST_F(Hostile, Text_Outside_The_Root_Or_After_A_Nul_Is_Not_Well_Formed) {
    // Each file's root holds a value its reader would take, had it read the root.
    const auto document = [this](const fs::path& file) -> std::string {
        if (file == Settings_File())
            return "<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>";
        if (file == ParGen_File())
            return "<Par_Gen><BACnet_Type>1</BACnet_Type><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit>"
                   "</Par_Gen>";
        if (file == S7_File())
            return "<S7_Protocol><S7_Protocol_Read><row Enable=\"Y\"/></S7_Protocol_Read></S7_Protocol>";
        return "<BACnet_to_Modbus><BACnet_in_Read><row Mnemonic=\"A\"/></BACnet_in_Read></BACnet_to_Modbus>";
    };
    struct Case {
        const char* what;
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"text before the root", "stray text ", ""},
        {"text after the root", "", "\nstray text"},
        {"CDATA before the root", "<![CDATA[x]]>", ""},
        {"CDATA after the root", "", "<![CDATA[]]>"},
        {"a second root", "", "<Second/>"},
        {"a NUL after the root", "", "\0"s},
        {"a NUL and markup after the root", "", "\0<!-- x -->"s},
    };
    fs::create_directory(Language_File()); // an unusable language file: the checks below expect English
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& file : {Settings_File(), ParGen_File(), S7_File(), BACnet_File()})
            Put(file, c.before + document(file) + c.after);
        Expect_Fallbacks_Or_Errors("is not a valid XML file");
        Expect_Each_Project_File_Stops_Build_And_Export(
            [&](const fs::path& file) { Put(file, c.before + document(file) + c.after); },
            "is not a valid XML file");
    }
}

TEST_F(Hostile, Ten_Thousand_Rows_Load_Up_To_The_Limits) {
    Put(S7_File(), "<S7_Protocol><S7_Protocol_Read>" +
                       Repeat("<row Enable=\"Y\" PLC_Address=\"1.2.3.4\"/>", 10000) +
                       "</S7_Protocol_Read><S7_Protocol_Write/></S7_Protocol>");
    const S7_Protocol_Load s7 = Load_S7_Protocol(S7_File());
    ASSERT_TRUE(s7.status.ok());
    EXPECT_EQ(s7.lists.read.size(), static_cast<std::size_t>(S7_Max_Rules));
    EXPECT_EQ(s7.read_dropped, 10000u - S7_Max_Rules);
    EXPECT_NE(S7_Dropped_Rows_Message(s7).English().find("9488"), std::string::npos);

    // The image holds at most 1024 S7comm rules: the build refuses the table rather than cut it.
    Image_Build_Result build = Build_Images(config);
    ASSERT_TRUE(build.error.has_value());
    EXPECT_EQ(build.error->file, S7_File_Name);
    fs::remove(S7_File());

    const std::string object =
        "<row Data_Type=\"Binary Value\" Eng_Unit=\"95\" Position=\"1\" Bit=\"2\" Length=\"1\" "
        "Mnemonic=\"Pump\"/>";
    Put(BACnet_File(), "<BACnet_to_Modbus><BACnet_in_Read>" + Repeat(object, 10000) +
                           "</BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");
    const BACnet_Load_Result bacnet = Load_BACnet_Objects(config, BACnet_Object_Limit);
    ASSERT_TRUE(bacnet.status.ok());
    EXPECT_EQ(bacnet.table.BACnet_in_Read.size(), static_cast<std::size_t>(BACnet_Object_Limit));
    EXPECT_EQ(bacnet.dropped_read, 10000u - BACnet_Object_Limit);
    // 10000 objects do not fit the 2047 records of the image: refused, not cut.
    build = Build_Images(config);
    ASSERT_TRUE(build.error.has_value());
    EXPECT_EQ(build.error->file, BACnet_File_Name);
    // The EDE file has no such limit: every object gets its line.
    ASSERT_TRUE(Export());
    const std::string exported = Read_File(Ede_File()).value_or("");
    EXPECT_NE(exported.find("_Pump_9999;;Pump;5;9999;Pump;95;\r\n"), std::string::npos);

    // Ten thousand strangers ahead of the keys hide nothing.
    Put(ParGen_File(), "<Par_Gen>" + Repeat("<row/>", 10000) + "<BACnet_PORT>5</BACnet_PORT></Par_Gen>");
    EXPECT_EQ(Load_ParGen(config).parameters.Get("BACnet_PORT"), "5");
    std::string lines;
    for (int i = 0; i < 10000; ++i)
        lines += "STR" + std::to_string(i % 2900) + " = line " + std::to_string(i) + "\r\n";
    Put(Language_File(), lines);
    Text_Table table;
    Load_Language(table);
    EXPECT_EQ(table.Get_Text(0), "line 8700");
    EXPECT_EQ(table.Get_Text(2899), "line 8699");
}

TEST_F(Hostile, Megabyte_Values_Are_Kept_Whole) {
    const std::string huge(1024 * 1024, 'M');
    Put(Settings_File(),
        "<Conf_Settings><lastipadd><ipaddress>" + huge + "</ipaddress></lastipadd></Conf_Settings>");
    Put(ParGen_File(), "<Par_Gen><Eth_Conn_Device_Name>" + huge + "</Eth_Conn_Device_Name></Par_Gen>");
    Put(S7_File(), "<S7_Protocol><S7_Protocol_Read><row PLC_Address=\"1.2.3.4\" Mnemonic=\"" + huge +
                       "\"/></S7_Protocol_Read></S7_Protocol>");
    Put(Language_File(), "STR3 = " + huge);
    Put(BACnet_File(), "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Value\" Eng_Unit=\"" +
                           huge + "\" Position=\"0\" Bit=\"\" Length=\"4\" Mnemonic=\"" + huge +
                           "\"/></BACnet_in_Read></BACnet_to_Modbus>");

    EXPECT_EQ(Read_Settings(base).ip_address.size(), huge.size());
    EXPECT_EQ(Load_ParGen(config).parameters.Get("Eth_Conn_Device_Name").size(), huge.size());
    const S7_Protocol_Load s7 = Load_S7_Protocol(S7_File());
    ASSERT_EQ(s7.lists.read.size(), 1u);
    EXPECT_EQ(s7.lists.read[0].Mnemonic, huge);
    ASSERT_TRUE(Save_S7_Protocol(S7_File(), s7.lists));
    EXPECT_EQ(Load_S7_Protocol(S7_File()).lists.read.at(0).Mnemonic, huge);
    Text_Table table;
    Load_Language(table);
    EXPECT_EQ(table.Get_Text(3), huge);

    // The EDE export writes the name whole in the keyname and cut in the object name.
    ASSERT_TRUE(Export());
    EXPECT_NE(Read_File(Ede_File()).value_or("").find("_" + huge + "_0;;" + std::string(16, 'M') + ";2;0;"),
              std::string::npos);
    // A unit that is no number stops the image build, with the row named and the text not repeated whole.
    const Image_Build_Result build = Build_Images(config);
    ASSERT_TRUE(build.error.has_value());
    EXPECT_EQ(build.error->attribute, "Eng_Unit");
    EXPECT_LT(build.error->message().size(), 1000u) << "the message repeats a megabyte of text";
}

// ---- safe saves ---------------------------------------------------------------------------------

namespace {

// Stands in for a disk that fills up: after whole_writes calls that write everything, one call writes
// half of its bytes, and every call after it fails with "No space left on device". Counts its calls,
// which proves that a writer went through it.
int write_calls = 0;
int whole_writes = 0;
long Disk_Full_Write(int fd, const void* data, std::size_t size) {
    const int call = write_calls++;
    if (call < whole_writes)
        return static_cast<long>(::write(fd, data, size));
    if (call == whole_writes)
        return static_cast<long>(::write(fd, data, size / 2));
    errno = ENOSPC;
    return -1;
}

class Disk_Full {
public:
    explicit Disk_Full(int whole_writes_first) : previous_(Set_File_Write_Function(Disk_Full_Write)) {
        write_calls = 0;
        whole_writes = whole_writes_first;
    }
    ~Disk_Full() { Set_File_Write_Function(previous_); }

private:
    File_Write_Function previous_;
};

// One writer of the program: the file that meets the full disk, the save itself, how many files it
// writes whole before that one, and the other files it replaces together with it.
struct Writer {
    const char* what;
    fs::path file;
    std::function<Status()> save;
    int whole_writes_first = 0;
    std::vector<fs::path> written_with = {};
};

} // namespace

using Safe_Save = Hostile;

TEST_F(Safe_Save, Every_Writer_Keeps_The_Previous_File_When_The_Disk_Fills) {
    S7_Protocol_Lists s7;
    s7.read.resize(1);
    s7.read[0].PLC_Address = "192.168.0.20";
    Application_Settings settings;
    settings.project_name = "Plant";
    TBACnet_Object_Table objects;
    objects.BACnet_in_Read.push_back({"Analog Input", "62", "0", "", "4", "", "Room temp"});
    Device_Images images;
    images.bank1.fill(1);
    images.bank2.assign(96256, 2);
    const fs::path bin = config / Bin_Folder_Name;
    const std::vector<Writer> writers = {
        {"settings", Settings_File(), [&] { return Save_Setting(base, settings); }},
        {"communication parameters", ParGen_File(), [&] { return Save_ParGen(config, ParGenParameters()); }},
        {"S7comm access table", S7_File(), [&] { return Save_S7_Protocol(S7_File(), s7); }},
        {"BACnet object table", BACnet_File(), [&] { return Save_BACnet_Objects(config, objects); }},
        {"EDE export", Ede_File(), [&] { return Export(); }},
        // The two images are one pair: a failure on either keeps both previous files.
        {"first device image",
         bin / Bank1_File_Name,
         [&] { return Write_Images(config, images); },
         0,
         {bin / Bank2_File_Name}},
        {"second device image",
         bin / Bank2_File_Name,
         [&] { return Write_Images(config, images); },
         1,
         {bin / Bank1_File_Name}},
        {"update job", base / Update_Job_File_Name,
         [&] {
             return Compile_XML_Parameter_New_Boot(base, base / "MASTER", config, "192.168.2.205", 0, true,
                                                   0);
         }},
    };
    const auto names_in = [](const fs::path& folder) {
        std::vector<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    for (const Writer& writer : writers) {
        const std::string previous = std::string("previous content of the ") + writer.what + " file";
        Put(writer.file, previous);
        for (const fs::path& other : writer.written_with)
            Put(other, "previous content of " + other.filename().string());
        const std::vector<fs::path> names_before = names_in(writer.file.parent_path());
        Status status;
        {
            const Disk_Full disk_full(writer.whole_writes_first);
            status = writer.save();
            EXPECT_GE(write_calls, writer.whole_writes_first + 2)
                << writer.what << " does not write through Write_File_Atomic or Write_Files_Atomic";
        }
        EXPECT_FALSE(status.ok()) << writer.what;
        EXPECT_NE(status.message().find(writer.file.filename().string()), std::string::npos)
            << status.message();
        EXPECT_NE(status.message().find("No space left on device"), std::string::npos) << status.message();
        EXPECT_EQ(Read_File(writer.file), previous) << writer.what;
        for (const fs::path& other : writer.written_with)
            EXPECT_EQ(Read_File(other), "previous content of " + other.filename().string()) << writer.what;
        EXPECT_EQ(names_in(writer.file.parent_path()), names_before) << writer.what << " left a file behind";
        // With the disk back, the same save succeeds.
        EXPECT_TRUE(writer.save().ok()) << writer.what;
        EXPECT_NE(Read_File(writer.file), previous) << writer.what;
    }
}

TEST_F(Safe_Save, A_Link_In_The_Project_Folder_Is_Replaced_Not_Written_Through) {
    // A project file that links to a file elsewhere: the save puts a file of its own in the project
    // folder and leaves the other one as it was.
    const fs::path elsewhere = dir / "elsewhere.xml";
    Put(elsewhere, "<Par_Gen><BACnet_PORT>9</BACnet_PORT></Par_Gen>");
    fs::create_symlink(elsewhere, ParGen_File());
    EXPECT_EQ(Load_ParGen(config).parameters.Get("BACnet_PORT"), "9");
    ASSERT_TRUE(Save_ParGen(config, ParGenParameters()));
    EXPECT_FALSE(fs::is_symlink(ParGen_File()));
    EXPECT_EQ(Load_ParGen(config).parameters.Get("BACnet_PORT"), "47808");
    EXPECT_EQ(Read_File(elsewhere), "<Par_Gen><BACnet_PORT>9</BACnet_PORT></Par_Gen>");
}

TEST_F(Safe_Save, A_Name_At_The_File_System_Limit_Can_Be_Saved) {
    // 255 bytes is the longest name the file system takes; the temporary file beside it must fit too.
    const fs::path target = dir / (std::string(251, 'e') + ".csv");
    ASSERT_TRUE(Export_EDE(config, "Plant", target, Local_Time{}));
    EXPECT_TRUE(fs::is_regular_file(target));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2); // base and the file
}

TEST_F(Safe_Save, A_Really_Full_File_System_Keeps_The_Previous_File) {
    // A tiny file system of our own, filled up; needs the right to mount.
    const fs::path mount_point = dir / "tiny";
    fs::create_directory(mount_point);
    if (::mount("tessaro-test", mount_point.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{mount_point};

    const std::string previous = ParGen_Text(ParGenParameters());
    ASSERT_TRUE(Write_File_Atomic(mount_point / ParGen_File_Name, previous));
    {
        std::ofstream filler(mount_point / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        for (int i = 0; i < 64 && filler; ++i)
            filler.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
    ParGenParameters changed;
    changed.Set("Eth_Conn_Device_Name", std::string(8192, 'n'));
    const Status status = Save_ParGen(mount_point, changed);
    EXPECT_TRUE(Mentions(status, ParGen_File_Name)) << status.message();
    EXPECT_EQ(Read_File(mount_point / ParGen_File_Name), previous);
    EXPECT_EQ(std::distance(fs::directory_iterator(mount_point), fs::directory_iterator()), 2);
}
