// What a save promises when the machine misbehaves: every durable file is on the disk before it
// replaces the previous one and its folder is synced after; a sync, close or rename that fails is a
// failed save that keeps the previous file; permission bits survive a save; and the two device images
// are one pair, also across two builds at once and a kill part-way.
#include <gtest/gtest.h>

#include "Test_Folder.h"

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bacnet/BACnet_Names.h"
#include "bacnet/BACnet_Slave_File.h"
#include "comm/ParGen.h"
#include "image/Image_Build.h"
#include "s7/S7_Names.h"
#include "s7/S7_Protocol.h"
#include "shell/Settings.h"
#include "toolkit/File_Io.h"
#include "update/Boot_Job.h"
#include "update/Update_Constants.h"

using namespace tessaro;
namespace fs = std::filesystem;

namespace {

// The calls a save makes, in order, as the seam sees them: "write", "sync file", "sync folder",
// "close", "rename". A call named in fail_at fails with fail_error instead.
std::vector<std::string> events;
std::string fail_at;
int fail_error = EIO;

bool Is_Folder(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}
bool Fails(const std::string& event) {
    events.push_back(event);
    if (event != fail_at)
        return false;
    errno = fail_error;
    return true;
}
long Record_Write(int fd, const void* data, std::size_t size) {
    return Fails("write") ? -1 : static_cast<long>(::write(fd, data, size));
}
int Record_Sync(int fd) {
    const bool folder = Is_Folder(fd);
    if (Fails(folder ? "sync folder" : "sync file"))
        return -1;
    return folder ? ::fsync(fd) : ::fdatasync(fd);
}
int Record_Close(int fd) {
    const bool failed = Fails("close");
    ::close(fd); // the descriptor is gone either way, as with a real close that reports an error
    if (failed)
        errno = fail_error;
    return failed ? -1 : 0;
}
int Record_Rename(const char* from, const char* to) {
    return Fails("rename") ? -1 : std::rename(from, to);
}

// Installs the recording calls for its lifetime.
class Recorded_Calls {
public:
    explicit Recorded_Calls(std::string fail = "", int error = EIO)
        : previous_(Set_File_System_Calls({Record_Write, Record_Sync, Record_Close, Record_Rename})) {
        events.clear();
        fail_at = std::move(fail);
        fail_error = error;
    }
    ~Recorded_Calls() { Set_File_System_Calls(previous_); }

private:
    File_System_Calls previous_;
};

std::vector<std::string> Names_In(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

mode_t Mode_Of(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Images whose every byte is tag, so that a pair from one build is told from a mix of two.
Device_Images Tagged_Images(std::uint8_t tag) {
    Device_Images images;
    images.bank1.fill(tag);
    images.bank2.assign(96256, tag);
    return images;
}

// The tag of both images, or -1 when they are missing, of the wrong size or of two builds.
int Pair_Tag(const fs::path& config) {
    const auto bank1 = Read_File(config / Bin_Folder_Name / Bank1_File_Name);
    const auto bank2 = Read_File(config / Bin_Folder_Name / Bank2_File_Name);
    if (!bank1 || !bank2 || bank1->size() != 2048 || bank2->size() != 96256)
        return -1;
    const auto uniform = [](const std::string& bytes) {
        return std::all_of(bytes.begin(), bytes.end(), [&](char c) { return c == bytes[0]; });
    };
    if (!uniform(*bank1) || !uniform(*bank2) || (*bank1)[0] != (*bank2)[0])
        return -1;
    return static_cast<unsigned char>((*bank1)[0]);
}

class Save : public test::Test_Folder {
protected:
    void SetUp() override {
        Test_Folder::SetUp();
        config = dir / "PROJECTS" / "Plant";
        fs::create_directories(config / Bin_Folder_Name);
    }

    // Every file the program saves durably, with the save itself.
    struct Durable_Writer {
        const char* what;
        fs::path file;
        std::function<Status()> save;
    };
    std::vector<Durable_Writer> Durable_Writers() const {
        return {
            {"settings", dir / Settings_File_Name,
             [this] { return Save_Setting(dir, Application_Settings()); }},
            {"communication parameters", config / ParGen_File_Name,
             [this] { return Save_ParGen(config, ParGenParameters()); }},
            {"S7comm access table", config / S7_File_Name,
             [this] { return Save_S7_Protocol(config / S7_File_Name, S7_Protocol_Lists()); }},
            {"BACnet object table", config / BACnet_File_Name,
             [this] { return Save_BACnet_Objects(config, TBACnet_Object_Table()); }},
            {"update job", dir / Update_Job_File_Name,
             [this] {
                 return Compile_XML_Parameter_New_Boot(dir, dir / "MASTER", config, "127.0.0.1", 0, true, 0);
             }},
        };
    }

    fs::path config;
};

} // namespace

TEST_F(Save, Every_Durable_File_Reaches_The_Disk_Before_It_Replaces_The_Previous_One) {
    for (const Durable_Writer& writer : Durable_Writers()) {
        Put(writer.file, "previous");
        const Recorded_Calls recorded;
        ASSERT_TRUE(writer.save()) << writer.what;
        const auto at = [&](const char* event) {
            return std::find(events.begin(), events.end(), event) - events.begin();
        };
        // The data first, then the rename, then the folder that holds the new name.
        EXPECT_LT(at("sync file"), at("rename")) << writer.what;
        EXPECT_LT(at("rename"), at("sync folder")) << writer.what;
        EXPECT_LT(at("sync folder"), static_cast<long>(events.size())) << writer.what;
    }
}

TEST_F(Save, A_Failing_Sync_Close_Or_Rename_Is_A_Failed_Save_That_Keeps_The_Previous_File) {
    struct Fault {
        const char* call;
        int error;
        const char* reason;
    };
    const Fault faults[] = {
        {"write", ENOSPC, "No space left on device"},
        {"sync file", EIO, "Input/output error"},
        {"close", EDQUOT, "Disk quota exceeded"},
        {"rename", EACCES, "Permission denied"}, // also as root, where file modes would not refuse
    };
    for (const Fault& fault : faults) {
        for (const Durable_Writer& writer : Durable_Writers()) {
            Put(writer.file, "previous");
            const std::vector<std::string> names_before = Names_In(writer.file.parent_path());
            Status status;
            {
                const Recorded_Calls recorded(fault.call, fault.error);
                status = writer.save();
            }
            const std::string where = std::string(writer.what) + ", failing " + fault.call;
            ASSERT_FALSE(status.ok()) << where;
            EXPECT_NE(status.message().find(writer.file.filename().string()), std::string::npos)
                << where << ": " << status.message();
            EXPECT_NE(status.message().find(fault.reason), std::string::npos)
                << where << ": " << status.message();
            EXPECT_EQ(Read_File(writer.file), "previous") << where;
            EXPECT_EQ(Names_In(writer.file.parent_path()), names_before) << where << " left a file behind";
        }
    }
}

TEST_F(Save, A_Folder_That_Cannot_Be_Synced_Is_Reported_With_The_New_File_In_Place) {
    // The rename has happened when the folder's sync fails: the new bytes are there, but the user is
    // told that the save may not outlast a power cut.
    const fs::path file = config / ParGen_File_Name;
    Put(file, "previous");
    const Recorded_Calls recorded("sync folder");
    const Status status = Save_ParGen(config, ParGenParameters());
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.message().find("power cut"), std::string::npos) << status.message();
    EXPECT_EQ(Read_File(file), ParGen_Text(ParGenParameters()));
}

TEST_F(Save, Files_Made_Again_From_The_Project_Do_Not_Wait_For_The_Disk) {
    const Recorded_Calls recorded;
    ASSERT_TRUE(Write_Images(config, Tagged_Images(1)));
    EXPECT_EQ(std::count(events.begin(), events.end(), "write"), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "sync file"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "sync folder"), 0);
}

TEST_F(Save, A_Replaced_File_Keeps_Its_Permission_Bits_And_A_New_One_Gets_The_Usual_Mode) {
    const fs::path pargen = config / ParGen_File_Name;
    const fs::path bin = config / Bin_Folder_Name;
    Put(pargen, "previous");
    ::chmod(pargen.c_str(), 0600);
    ASSERT_TRUE(Save_ParGen(config, ParGenParameters()));
    EXPECT_EQ(Mode_Of(pargen), 0600u);

    ASSERT_TRUE(Write_Images(config, Tagged_Images(1)));
    ::chmod((bin / Bank1_File_Name).c_str(), 0600);
    ::chmod((bin / Bank2_File_Name).c_str(), 0640);
    ::chmod(bin.c_str(), 0750);
    ASSERT_TRUE(Write_Images(config, Tagged_Images(2)));
    EXPECT_EQ(Mode_Of(bin / Bank1_File_Name), 0600u);
    EXPECT_EQ(Mode_Of(bin / Bank2_File_Name), 0640u);
    EXPECT_EQ(Mode_Of(bin), 0750u);

    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(Save_BACnet_Objects(config, TBACnet_Object_Table()));
    EXPECT_EQ(Mode_Of(config / BACnet_File_Name), 0666u & ~mask);
}

TEST_F(Save, Only_A_Regular_File_Is_Replaced) {
    // A folder, a FIFO or a device where a file belongs stays as it is, and the user is told why.
    const fs::path fifo = dir / "fifo.xml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(dir / "folder.xml");
    const std::pair<fs::path, const char*> targets[] = {
        {fifo, "not a regular file"}, {dir / "folder.xml", "folder"}, {"/dev/null", "not a regular file"}};
    for (const auto& [target, reason] : targets) {
        const Status status = Write_File_Atomic(target, "x", Durability::Rebuildable);
        ASSERT_FALSE(status.ok()) << target;
        EXPECT_NE(status.message().find(reason), std::string::npos) << status.message();
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(Names_In(dir), (std::vector<std::string>{"PROJECTS", "fifo.xml", "folder.xml"}));
}

TEST_F(Save, Images_Are_Not_Written_Through_A_Linked_Bin_Folder) {
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directory(elsewhere);
    fs::remove(config / Bin_Folder_Name);
    fs::create_directory_symlink(elsewhere, config / Bin_Folder_Name);
    const Status status = Write_Images(config, Tagged_Images(1));
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.message().find("symbolic link"), std::string::npos) << status.message();
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_TRUE(fs::is_symlink(config / Bin_Folder_Name));
    EXPECT_EQ(Names_In(config), (std::vector<std::string>{Bin_Folder_Name}));
}

TEST_F(Save, Images_Replace_Only_Themselves_In_The_Bin_Folder) {
    const fs::path bin = config / Bin_Folder_Name;
    ASSERT_TRUE(Write_Images(config, Tagged_Images(1)));
    Put(bin / "notes.txt", "the technician's notes");
    fs::create_directories(bin / "old" / "deeper");
    Put(bin / "old" / "deeper" / "bank1.bin", "an older image kept by hand");
    fs::create_symlink("notes.txt", bin / "link");
    ASSERT_TRUE(Write_Images(config, Tagged_Images(2)));
    EXPECT_EQ(Pair_Tag(config), 2);
    EXPECT_EQ(Read_File(bin / "notes.txt"), "the technician's notes");
    EXPECT_EQ(Read_File(bin / "old" / "deeper" / "bank1.bin"), "an older image kept by hand");
    EXPECT_EQ(fs::read_symlink(bin / "link"), "notes.txt");
    EXPECT_EQ(Names_In(config), (std::vector<std::string>{Bin_Folder_Name}));

    // A folder where an image belongs is named with the reason, and nothing changes.
    fs::remove(bin / Bank2_File_Name);
    fs::create_directory(bin / Bank2_File_Name);
    const Status status = Write_Images(config, Tagged_Images(3));
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.message().find("bank2.bin\": it is a folder"), std::string::npos) << status.message();
    EXPECT_EQ(Read_File(bin / Bank1_File_Name), std::string(2048, '\2'));
    EXPECT_EQ(Names_In(config), (std::vector<std::string>{Bin_Folder_Name}));
}

TEST_F(Save, Two_Builds_At_Once_Leave_One_Pair) {
    // Two writers replace the images of one configuration over and over at the same time (as two
    // windows or a script beside the window would): every write must succeed, what the user keeps in
    // the bin folder must stay, and the pair left behind must be the whole pair of one write.
    constexpr int Writes = 300;
    Put(config / Bin_Folder_Name / "notes.txt", "kept");
    std::barrier start(2);
    std::atomic<int> failures = 0;
    std::string first_failure;
    std::vector<std::thread> writers;
    for (int w = 0; w < 2; ++w)
        writers.emplace_back([&, w] {
            start.arrive_and_wait();
            for (int i = 0; i < Writes; ++i) {
                const Status status = Write_Images(config, Tagged_Images(static_cast<std::uint8_t>(1 + w)));
                if (!status && failures++ == 0)
                    first_failure = status.message();
            }
        });
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(failures, 0) << first_failure;
    const int tag = Pair_Tag(config);
    EXPECT_TRUE(tag == 1 || tag == 2) << tag;
    EXPECT_EQ(Read_File(config / Bin_Folder_Name / "notes.txt"), "kept");
    EXPECT_EQ(Names_In(config), (std::vector<std::string>{Bin_Folder_Name}));
}

namespace {

// Runs Write_Images in a child process that the calls given kill part-way (as a power cut or a killed
// program would stop it), and waits for it.
void Killed_Write(const fs::path& config, const File_System_Calls& calls, Folder_Exchange_Function exchange) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Set_File_System_Calls(calls);
        Set_Folder_Exchange_Call(exchange);
        (void)Write_Images(config, Tagged_Images(9));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
}

int renames_before_kill = 0;
int Kill_At_Rename(const char* from, const char* to) {
    if (renames_before_kill-- == 0)
        ::_exit(9);
    return std::rename(from, to);
}
int Kill_At_Exchange(const char*, const char*) {
    ::_exit(9);
}
int No_Exchange(const char*, const char*) {
    errno = EINVAL; // as on a FAT memory stick
    return -1;
}

} // namespace

TEST_F(Save, A_Kill_Part_Way_Leaves_Never_A_Mixed_Pair_And_The_Next_Build_Cleans_Up) {
    const fs::path bin = config / Bin_Folder_Name;
    struct Case {
        const char* what;
        File_System_Calls calls;
        Folder_Exchange_Function exchange;
        int renames_first;
    };
    const Case cases[] = {
        {"killed before the exchange", {}, Kill_At_Exchange, 0},
        {"no exchange, killed between the two renames",
         {nullptr, nullptr, nullptr, Kill_At_Rename},
         No_Exchange,
         1},
        {"no exchange, killed at the first rename",
         {nullptr, nullptr, nullptr, Kill_At_Rename},
         No_Exchange,
         0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Write_Images(config, Tagged_Images(1)));
        fs::create_directory(bin / "kept");
        Put(bin / "kept" / "file", "kept");
        renames_before_kill = c.renames_first;
        Killed_Write(config, c.calls, c.exchange);
        // Right after the kill: the previous pair, or (between the two renames) no bin folder at all
        // for the updater to read; never one image of each build.
        const int tag = Pair_Tag(config);
        EXPECT_TRUE(tag == 1 || (tag == -1 && !fs::exists(bin))) << c.what << ": " << tag;
        // The next build puts things right: the new pair, what the user kept, no working folders.
        ASSERT_TRUE(Write_Images(config, Tagged_Images(2))) << c.what;
        EXPECT_EQ(Pair_Tag(config), 2) << c.what;
        EXPECT_EQ(Read_File(bin / "kept" / "file"), "kept") << c.what;
        EXPECT_EQ(Names_In(config), (std::vector<std::string>{Bin_Folder_Name})) << c.what;
        EXPECT_EQ(Names_In(bin), (std::vector<std::string>{Bank1_File_Name, Bank2_File_Name, "kept"}))
            << c.what;
        fs::remove_all(bin / "kept");
    }
    // On a file system without the exchange, an unhindered build replaces the pair as well.
    const Folder_Exchange_Function previous = Set_Folder_Exchange_Call(No_Exchange);
    const Status status = Write_Images(config, Tagged_Images(3));
    Set_Folder_Exchange_Call(previous);
    ASSERT_TRUE(status) << status.message();
    EXPECT_EQ(Pair_Tag(config), 3);
    EXPECT_EQ(Names_In(config), (std::vector<std::string>{Bin_Folder_Name}));
}
