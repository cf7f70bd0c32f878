// The device update's core: the update job file, the reachability test and the updater start.
// Network traffic goes to 127.0.0.1 only.
#include <gtest/gtest.h>

#include "Test_Folder.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Clock.h"
#include "platform/Icmp_Echo.h"
#include "platform/Process.h"
#include "text/Text_Table.h"
#include "toolkit/File_Io.h"
#include "update/Boot_Job.h"
#include "update/Send_Ping.h"
#include "update/Update_Constants.h"

using namespace tessaro;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

class Temp_Folder : public test::Test_Folder {
protected:
    // A stand-in program: a shell script with the given body, executable unless told otherwise.
    fs::path Script(const std::string& name, const std::string& body, bool executable = true) {
        const fs::path path = dir / name;
        Put(path, "#!/bin/sh\n" + body + "\n");
        fs::permissions(path, executable ? fs::perms(0755) : fs::perms(0644));
        return path;
    }
};

std::string Golden(const std::string& name) {
    const auto text = Read_File(fs::path(TESSARO_TEST_DATA) / "update" / name);
    EXPECT_TRUE(text.has_value()) << name;
    return text.value_or("");
}

} // namespace

// ---- update job file ---------------------------------------------------------------------------

using Update_Job = Temp_Folder;

TEST_F(Update_Job, Matches_Golden_File_For_Each_Option_And_BACnet_Type) {
    struct Case {
        const char* golden;
        const char* ip;
        int option;
        bool read_back;
        int bacnet_type;
    };
    const Case cases[] = {
        {"job_firmware_and_configuration.xml", "192.168.2.205", Update_Firmware_And_Configuration, true, 0},
        {"job_firmware_and_configuration.xml", "192.168.2.205", Update_Firmware_And_Configuration, true, 2},
        {"job_firmware.xml", "192.168.2.205", Update_Firmware, true, 1},
        {"job_firmware_no_read_back.xml", "172.16.4.1", Update_Firmware, false, 0},
        {"job_configuration.xml", "10.0.0.7", Update_Configuration, false, 1},
    };
    // Golden files name the folders literally; "&" shows that paths are escaped, not pasted.
    const fs::path master = "/srv/tessaro/MASTER";
    const fs::path project = "/srv/tessaro/PROJECTS/Plant & Co";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.golden) + " BACnet type " + std::to_string(c.bacnet_type));
        Put(dir / Update_Job_File_Name, "an earlier, longer job file that must disappear entirely");
        ASSERT_TRUE(
            Compile_XML_Parameter_New_Boot(dir, master, project, c.ip, c.option, c.read_back, c.bacnet_type));
        EXPECT_EQ(Read_File(dir / Update_Job_File_Name), Golden(c.golden));
    }
    // Nothing but the job file lands in the base folder (no temporary left behind).
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(Update_Job, Unknown_Option_Or_Unwritable_Folder_Is_An_Error_And_Keeps_Earlier_Job) {
    Put(dir / Update_Job_File_Name, "earlier");
    for (const int option : {-1, Update_Option_Count}) {
        const Status status =
            Compile_XML_Parameter_New_Boot(dir, dir / "MASTER", dir, "1.2.3.4", option, true, 0);
        EXPECT_FALSE(status.ok()) << option;
    }
    EXPECT_EQ(Read_File(dir / Update_Job_File_Name), "earlier");
    EXPECT_FALSE(Compile_XML_Parameter_New_Boot(dir / "missing", dir, dir, "1.2.3.4", 0, true, 0).ok());
}

TEST_F(Update_Job, BACnet_Type_Falls_Back_To_IP) {
    struct Case {
        const char* par_gen; // nullptr: no ParGen.xml at all
        int expected;
    };
    const Case cases[] = {
        {"<Par_Gen><BACnet_Type>1</BACnet_Type></Par_Gen><!--SW_VERSION = 1.003-->", 1},
        {"<Par_Gen><BACnet_Type>0</BACnet_Type></Par_Gen>", 0},
        {"<Par_Gen><Other>1</Other></Par_Gen>", 0},
        {"<Par_Gen><BACnet_Type>MS/TP</BACnet_Type></Par_Gen>", 0},
        {"<Par_Gen><BACnet_Type>1</Par_Gen>", 0}, // not well-formed
        {nullptr, 0},
    };
    for (const Case& c : cases) {
        fs::remove(dir / "ParGen.xml");
        if (c.par_gen)
            Put(dir / "ParGen.xml", c.par_gen);
        EXPECT_EQ(Get_Type_BACnet(dir), c.expected) << (c.par_gen ? c.par_gen : "no file");
    }
}

// ---- reachability test -------------------------------------------------------------------------

namespace {

// What the scripted transport does for one attempt.
struct Attempt {
    bool sent = true;                               // false: a sending error
    std::optional<std::chrono::milliseconds> reply; // when the answer comes; none: never
    std::size_t bytes = Ping_Payload_Size;          // data bytes of the answer
};

Attempt Reply(std::chrono::milliseconds after, std::size_t bytes = Ping_Payload_Size) {
    return {true, after, bytes};
}
const Attempt Timeout{true, std::nullopt};
const Attempt Send_Error{false, std::nullopt};

// An echo transport following a script of attempts on a fake clock; the last one repeats forever.
class Scripted_Echo : public Icmp_Echo {
public:
    Scripted_Echo(Fake_Clock& clock, std::vector<Attempt> script)
        : clock_(clock), script_(std::move(script)) {}

    bool Send_Echo(std::string_view host, std::size_t payload_size) override {
        hosts.emplace_back(host);
        payload_sizes.push_back(payload_size);
        const Attempt& attempt = script_[std::min(sends, script_.size() - 1)];
        ++sends;
        pending_ = attempt.sent && attempt.reply.has_value();
        if (pending_) {
            due_ = clock_.Now() + *attempt.reply;
            bytes_ = attempt.bytes;
        }
        return attempt.sent;
    }

    std::optional<std::size_t> Wait_Answer(std::chrono::milliseconds wait) override {
        longest_wait = std::max(longest_wait, wait);
        if (pending_ && due_ <= clock_.Now() + wait) {
            clock_.Advance(due_ - clock_.Now());
            pending_ = false;
            return bytes_;
        }
        clock_.Advance(wait);
        return std::nullopt;
    }

    std::size_t sends = 0;
    std::vector<std::string> hosts;
    std::vector<std::size_t> payload_sizes;
    std::chrono::milliseconds longest_wait{0};

private:
    Fake_Clock& clock_;
    std::vector<Attempt> script_;
    bool pending_ = false;
    std::chrono::milliseconds due_{0};
    std::size_t bytes_ = 0;
};

} // namespace

TEST(Send_Ping, Follows_The_Timing_And_Answer_Rules) {
    struct Case {
        const char* name;
        std::vector<Attempt> script;
        bool result;
        int ping_res;
        std::size_t sends;
        std::chrono::milliseconds elapsed; // time the test took on the fake clock
        int failure_text;                  // the window's message when the result is false
    };
    const std::vector<Attempt> twelve_timeouts(12, Timeout);
    std::vector<Attempt> late_successes = twelve_timeouts;
    late_successes.push_back(Reply(3ms));

    const Case cases[] = {
        {"two prompt replies", {Reply(3ms)}, true, Ping_Reply_With_Data, 2, 6ms, 0},
        {"replies at the end of the attempt", {Reply(395ms)}, true, Ping_Reply_With_Data, 2, 790ms, 0},
        // Answers without data come fast, so attempts follow each other until past 5000 ms.
        {"replies without data",
         {Reply(5ms, 0)},
         false,
         Ping_Answer_Without_Data,
         1001,
         5005ms,
         Text_Device_Not_Found},
        {"only timeouts", {Timeout}, false, Ping_Answer_Without_Data, 13, 5200ms, Text_Device_Not_Found},
        // After one reply the last answer is a timeout: the result follows the last answer.
        {"reply then timeouts",
         {Reply(3ms), Timeout},
         false,
         Ping_Answer_Without_Data,
         14,
         5203ms,
         Text_Device_Not_Found},
        // The second success comes after 4800 ms, still inside the bound.
        {"late successes", late_successes, true, Ping_Reply_With_Data, 14, 4806ms, 0},
        {"sending error at once", {Send_Error}, false, Ping_No_Answer, 1, 0ms, Text_Check_Ip_Address},
        // A sending error leaves ping_res as the last answer set it.
        {"sending error after a reply",
         {Reply(3ms), Send_Error},
         false,
         Ping_Reply_With_Data,
         2,
         3ms,
         Text_Check_Ip_Address},
        {"sending error after a timeout",
         {Timeout, Send_Error},
         false,
         Ping_Answer_Without_Data,
         2,
         400ms,
         Text_Device_Not_Found},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake_Clock clock;
        const std::chrono::milliseconds start = clock.Now();
        Scripted_Echo echo(clock, c.script);
        int events = 0;
        int ping_res = 99;
        EXPECT_EQ(Send_Ping(
                      "10.1.2.3", echo, clock, [&] { ++events; }, ping_res),
                  c.result);
        EXPECT_EQ(ping_res, c.ping_res);
        EXPECT_EQ(echo.sends, c.sends);
        EXPECT_EQ(clock.Now() - start, c.elapsed);
        // Never longer than the bound plus one attempt; every wait is a short step with events after it.
        EXPECT_LE(clock.Now() - start, Ping_Total_Limit + Ping_Attempt_Limit);
        EXPECT_LE(echo.longest_wait, Ping_Step);
        EXPECT_GE(events, static_cast<int>((clock.Now() - start) / Ping_Step) - 1);
        for (std::size_t i = 0; i < echo.sends; ++i) {
            EXPECT_EQ(echo.hosts[i], "10.1.2.3");
            EXPECT_EQ(echo.payload_sizes[i], 1024u);
        }
        if (!c.result) {
            EXPECT_EQ(Ping_Failure(ping_res).text_id, c.failure_text);
        }
    }
    EXPECT_EQ(Ping_Failure(Ping_Answer_Without_Data).kind, Message_Kind::Warning);
    EXPECT_EQ(Ping_Failure(Ping_No_Answer).kind, Message_Kind::Error);
}

TEST(Ping_Test, Progress_Names_The_Address_And_Attempt_N_Of_M) {
    Text_Table texts;
    texts.Load_Default_Texts();
    struct Case {
        const char* name;
        std::vector<Attempt> script;
        std::vector<std::string> progress; // the progress line as each attempt begins
    };
    const auto line = [](int n, int m) {
        return "Looking for the converter at 192.168.0.10\u2026 attempt " + std::to_string(n) + " of " +
               std::to_string(m);
    };
    std::vector<std::string> thirteen;
    for (int n = 1; n <= 13; ++n)
        thirteen.push_back(line(n, 13));
    const Case cases[] = {
        {"only timeouts: every attempt waits its full time", {Timeout}, thirteen},
        // The second attempt ends in the step that starts it: the window never shows it.
        {"prompt replies: done after two", {Reply(3ms)}, {line(1, 13)}},
        {"slow replies",
         {Timeout, Timeout, Reply(399ms)},
         {line(1, 13), line(2, 13), line(3, 13), line(4, 13)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake_Clock clock;
        Scripted_Echo echo(clock, c.script);
        Ping_Test test("192.168.0.10", echo, clock);
        EXPECT_EQ(Ping_Progress_Text(test, texts), line(1, 13)); // before the first request
        // The line as the window shows it: after every step that leaves the test running.
        std::vector<std::string> progress;
        while (test.Step()) {
            const std::string shown = Ping_Progress_Text(test, texts);
            if (progress.empty() || progress.back() != shown)
                progress.push_back(shown);
        }
        EXPECT_EQ(progress, c.progress);
        EXPECT_FALSE(test.Step()); // an ended test sends nothing more
        EXPECT_EQ(echo.sends, static_cast<std::size_t>(test.Attempt()));
    }

    // Prompt answers without data make the test try again and again: M grows with N, never below it.
    Fake_Clock clock;
    Scripted_Echo echo(clock, {Reply(5ms, 0)});
    Ping_Test test("192.168.0.10", echo, clock);
    while (test.Step())
        ASSERT_EQ(test.Attempt_Count(), std::max(13, test.Attempt()));
    EXPECT_EQ(test.Attempt(), 1001);
    EXPECT_EQ(Ping_Progress_Text(test, texts), line(1001, 1001));
}

TEST(Ping_Test, Cancel_Ends_The_Test_At_Once_And_Sends_Nothing_More) {
    struct Case {
        const char* name;
        std::vector<Attempt> script;
        int steps_before_cancel;
        int ping_res;
    };
    const Case cases[] = {
        {"before the first request", {Timeout}, 0, Ping_No_Answer},
        {"in the middle of the third attempt", {Timeout}, 100, Ping_Answer_Without_Data},
        // One reply with data came: a cancelled test still fails.
        {"after one reply", {Reply(3ms), Timeout}, 2, Ping_Reply_With_Data},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake_Clock clock;
        Scripted_Echo echo(clock, c.script);
        Ping_Test test("10.0.0.1", echo, clock);
        for (int k = 0; k < c.steps_before_cancel; ++k)
            ASSERT_TRUE(test.Step());
        const std::size_t sends = echo.sends;
        const auto now = clock.Now();
        test.Cancel();
        EXPECT_TRUE(test.Finished());
        EXPECT_TRUE(test.Cancelled());
        EXPECT_FALSE(test.Succeeded());
        EXPECT_EQ(test.ping_res(), c.ping_res);
        EXPECT_FALSE(test.Step());
        EXPECT_EQ(echo.sends, sends);
        EXPECT_EQ(clock.Now(), now); // no wait after the cancel
    }
}

TEST(Ping_Test, Failure_Message_Names_The_Address_Tried) {
    Text_Table texts;
    texts.Load_Default_Texts();
    EXPECT_EQ(Ping_Failure_Text(Ping_Answer_Without_Data, "192.168.0.10", texts),
              "Device Not Found! No converter answered at 192.168.0.10.");
    EXPECT_EQ(Ping_Failure_Text(Ping_No_Answer, "192.168.0x.10", texts),
              "Error!!! Check the Ip Address: no ping can be sent to \"192.168.0x.10\".");
    // A translation's own word order is kept.
    texts.Put_Text(Text_Device_Not_Found_At, "Unter %1 antwortet kein Umsetzer.");
    EXPECT_EQ(Ping_Failure_Text(Ping_Answer_Without_Data, "10.0.0.1", texts),
              "Unter 10.0.0.1 antwortet kein Umsetzer.");
}

TEST(Icmp_Echo, Reads_Only_Dotted_Decimal_Addresses) {
    EXPECT_EQ(Parse_Dotted_IPv4("127.0.0.1"), htonl(0x7F000001));
    EXPECT_EQ(Parse_Dotted_IPv4("192.168.002.010"), htonl(0xC0A8020A)); // leading zeros are decimal
    for (const char* text :
         {"", "127.0.0", "127.0.0.1.", "127.0.0.1.5", "127.0.0.256", "127..0.1", " 127.0.0.1", "127.0.0.1 ",
          "0127.0.0.1", "127.0.0.-1", "localhost", "127.0.0.x", "0x7F.0.0.1"})
        EXPECT_EQ(Parse_Dotted_IPv4(text), std::nullopt) << '"' << text << '"';
}

// The only test that sends real traffic, to 127.0.0.1.
TEST(Icmp_Echo, Real_Echo_To_Loopback) {
    Socket_Icmp_Echo echo;
    if (echo.Open() == Socket_Icmp_Echo::Socket_Kind::None)
        GTEST_SKIP() << "neither a raw nor a datagram ICMP socket may be opened here: " << echo.last_error();

    ASSERT_TRUE(echo.Send_Echo("127.0.0.1", Ping_Payload_Size)) << echo.last_error();
    // On loopback the raw socket also sees our own request; only the reply counts.
    EXPECT_EQ(echo.Wait_Answer(1000ms), Ping_Payload_Size);
    // The reply was taken: nothing more comes for this request.
    EXPECT_EQ(echo.Wait_Answer(20ms), std::nullopt);

    System_Clock clock;
    int ping_res = -1;
    int events = 0;
    EXPECT_TRUE(Send_Ping(
        "127.0.0.1", echo, clock, [&] { ++events; }, ping_res));
    EXPECT_EQ(ping_res, Ping_Reply_With_Data);
    EXPECT_GE(events, 2);

    // A text that is not an address is a sending error; nothing is sent.
    EXPECT_FALSE(Send_Ping("127.0.0.x", echo, clock, {}, ping_res));
    EXPECT_EQ(ping_res, Ping_No_Answer);
    EXPECT_FALSE(echo.last_error().empty());
}

// ---- updater start ------------------------------------------------------------------------------

using Start_Program_Test = Temp_Folder;

TEST_F(Start_Program_Test, Waits_For_A_Program_That_Ends_And_Passes_The_Argument_Text_Whole) {
    const fs::path program =
        Script("updater.sh", "printf '%s|%s' \"$#\" \"$1\" > \"$(dirname \"$0\")/ran.txt\"\nexit 3");
    System_Program_Starter starter;
    const auto start = std::chrono::steady_clock::now();
    struct Case {
        std::string parameter;
        std::string recorded; // argument count | first argument
    };
    for (const Case& c : {Case{"", "0|"}, Case{"a b; $HOME", "1|a b; $HOME"}}) {
        fs::remove(dir / "ran.txt");
        const Program_Run run = starter.Start_Program(program, c.parameter, 0);
        EXPECT_EQ(run.end, Program_End::Ended);
        // The program has ended when the wait returns: its record is complete.
        EXPECT_EQ(Read_File(dir / "ran.txt"), c.recorded);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST_F(Start_Program_Test, Stops_Waiting_At_The_Limit) {
    const fs::path program = Script("slow.sh", "exec sleep 30");
    const auto stop = [](const Program_Run& run) {
        ASSERT_GT(run.process_id, 0);
        ::kill(static_cast<pid_t>(run.process_id), SIGKILL);
        ::waitpid(static_cast<pid_t>(run.process_id), nullptr, 0);
    };

    // A shortened limit on the real clock.
    {
        System_Clock clock;
        System_Program_Starter starter(clock, 300ms);
        const auto start = std::chrono::steady_clock::now();
        const Program_Run run = starter.Start_Program(program, "", 0);
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(run.end, Program_End::Still_Running);
        EXPECT_GE(waited, 250ms); // about the limit (clocks round to milliseconds)
        EXPECT_LT(waited, 3s);
        stop(run);
    }
    // The real limit, 150000 ms, polled every 10 ms, on a fake clock.
    {
        Fake_Clock clock;
        const std::chrono::milliseconds start = clock.Now();
        System_Program_Starter starter(clock);
        const Program_Run run = starter.Start_Program(program, "", 0);
        EXPECT_EQ(run.end, Program_End::Still_Running);
        EXPECT_EQ(clock.Now() - start, Program_Wait_Limit);
        EXPECT_EQ(clock.sleeps.size(), 15000u);
        EXPECT_TRUE(std::all_of(clock.sleeps.begin(), clock.sleeps.end(),
                                [](auto sleep) { return sleep == Program_Poll_Interval; }));
        stop(run);
    }
}

TEST_F(Start_Program_Test, Launch_Returns_At_Once_And_Poll_Reports_How_It_Ended) {
    struct Case {
        const char* name;
        const char* body;
        Program_Exit expected;
    };
    const Case cases[] = {
        {"success", "exit 0", {false, 0}},
        {"failure", "exit 3", {false, 3}},
        {"killed", "kill -TERM $$", {true, SIGTERM}},
    };
    System_Program_Starter starter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The program waits for a file before it ends, so the test sees it running first.
        const fs::path program =
            Script("updater.sh",
                   "while [ ! -e \"$(dirname \"$0\")/go\" ]; do sleep 0.01; done\n" + std::string(c.body));
        fs::remove(dir / "go");
        const auto start = std::chrono::steady_clock::now();
        const Program_Launch launch = starter.Launch_Program(program, "", 0);
        ASSERT_GT(launch.process_id, 0) << launch.error;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
        EXPECT_EQ(starter.Poll_Program(launch.process_id), std::nullopt); // still running
        Put(dir / "go", "");
        std::optional<Program_Exit> exit;
        for (int k = 0; k < 500 && !exit; ++k) {
            exit = starter.Poll_Program(launch.process_id);
            if (!exit)
                std::this_thread::sleep_for(10ms);
        }
        ASSERT_TRUE(exit.has_value());
        EXPECT_EQ(exit->signalled, c.expected.signalled);
        EXPECT_EQ(exit->code, c.expected.code);
    }
    // A launch that fails says why, in the system's words.
    const Program_Launch missing = starter.Launch_Program(dir / "missing.exe", "", 0);
    EXPECT_EQ(missing.process_id, -1);
    EXPECT_FALSE(missing.error.empty());
}

TEST_F(Start_Program_Test, A_Program_That_Cannot_Be_Started_Returns_At_Once) {
    const fs::path not_executable = Script("plain.sh", "exit 0", false);
    Fake_Clock clock;
    System_Program_Starter starter(clock);
    for (const fs::path& program : {dir / "missing.exe", not_executable, dir}) {
        const Program_Run run = starter.Start_Program(program, "", 0);
        EXPECT_EQ(run.end, Program_End::Not_Started) << program;
        EXPECT_EQ(run.process_id, -1);
    }
    EXPECT_TRUE(clock.sleeps.empty());
}
