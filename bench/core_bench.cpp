// Budgets of the core on the maximal configuration: image build, the two table editors' load, check
// and save, the language file and the EDE export. Times are real (wall-clock) times, files included.
#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <string_view>

#include "bacnet/BACnet_Grid.h"
#include "bacnet/BACnet_Limits.h"
#include "bacnet/BACnet_Names.h"
#include "bacnet/BACnet_Slave_File.h"
#include "bacnet/EDE_Export.h"
#include "bench/support/Budget.h"
#include "bench/support/Max_Configuration.h"
#include "image/Image_Build.h"
#include "s7/S7_Check.h"
#include "s7/S7_Grid.h"
#include "s7/S7_Names.h"
#include "s7/S7_Protocol.h"
#include "text/Language.h"
#include "text/Text_Table.h"

namespace tessaro::bench {
namespace {

namespace fs = std::filesystem;

constexpr const char* Durable_Save_Benchmark = "BACnet_Table_Durable_Save";
constexpr const char* Plain_Sync_Benchmark = "Plain_Write_And_Fdatasync_Same_Bytes";
// A durable save (temporary file, its data synced, rename, folder synced) against a plain write plus
// fdatasync of the same bytes into the same folder.
constexpr double Durable_To_Plain_Sync_Ratio = 2.0;

// Every user action on the maximal configuration fits in one display frame, the disk's own sync
// excluded: the benchmarks of actions that save durably replace the sync by nothing (Without_Disk_Sync);
// what the sync costs is judged apart, as the ratio above.
constexpr double Frame_Ms = 16;

// Builds the images once to learn that the maximal configuration compiles; the benchmarks stop with
// the build's own message when it does not.
std::optional<Device_Images> Build_Or_Skip(benchmark::State& state, const fs::path& folder) {
    Image_Build_Result result = Build_Images(folder);
    if (!result.images)
        state.SkipWithError(("the maximal configuration does not build: " + result.error->message()).c_str());
    return std::move(result.images);
}

void Image_Build_And_Write(benchmark::State& state) {
    Time_Budget_Ms(state, Frame_Ms);
    Temporary_Folder folder;
    Write_Max_Configuration(folder.path());
    if (!Build_Or_Skip(state, folder.path()))
        return;
    for (auto _ : state) {
        const Image_Build_Result result = Build_Images(folder.path());
        if (!result.images || !Write_Images(folder.path(), *result.images)) {
            state.SkipWithError("build or write failed");
            break;
        }
    }
}
BENCHMARK(Image_Build_And_Write)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bytes of the maximal BACnet table as the editor saves them.
std::string Max_BACnet_Text(const fs::path& folder) {
    return Read_File(folder / BACnet_File_Name).value_or(std::string());
}

// A durable save of the maximal BACnet table, the disk's sync included.
void BACnet_Table_Durable_Save(benchmark::State& state) {
    Temporary_Folder folder;
    Write_Max_Configuration(folder.path());
    const BACnet_Load_Result loaded = Load_BACnet_Objects(folder.path());
    for (auto _ : state) {
        if (!Save_BACnet_Objects(folder.path(), loaded.table)) {
            state.SkipWithError("the save failed");
            break;
        }
    }
}
BENCHMARK(BACnet_Table_Durable_Save)
    ->Name(Durable_Save_Benchmark)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The reference of the ratio: the same bytes written over the same file with open, write, fdatasync and
// close, in the same folder: no temporary file, no rename, no folder sync.
void Plain_Write_And_Fdatasync(benchmark::State& state) {
    Temporary_Folder folder;
    Write_Max_Configuration(folder.path());
    const std::string bytes = Max_BACnet_Text(folder.path());
    const fs::path path = folder.path() / BACnet_File_Name;
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        std::size_t written = 0;
        while (fd >= 0 && written < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
        const bool synced = fd >= 0 && ::fdatasync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (written != bytes.size() || !synced) {
            state.SkipWithError("the plain write failed");
            break;
        }
    }
}
BENCHMARK(Plain_Write_And_Fdatasync)
    ->Name(Plain_Sync_Benchmark)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What the BACnet editor does with its file: show (load into both grids), OK (check, read the grids
// back, save).
void BACnet_Table_Load_Check_Save(benchmark::State& state) {
    Time_Budget_Ms(state, Frame_Ms);
    const Without_Disk_Sync no_sync;
    Temporary_Folder folder;
    Write_Max_Configuration(folder.path());
    const bool long_names = Long_Names_Option(folder.path());
    Grid read = Make_BACnet_Grid(long_names);
    Grid write = Make_BACnet_Grid(long_names);
    for (auto _ : state) {
        const BACnet_Load_Result loaded = Load_BACnet_Objects(folder.path(), read.Row_Count() - 1);
        Objects_To_Grid(loaded.table.BACnet_in_Read, read);
        Objects_To_Grid(loaded.table.BACnet_in_Write, write);
        if (const auto error = Check_BACnet_Grids(read, write, long_names)) {
            state.SkipWithError(("the maximal BACnet table fails the check at row " +
                                 std::to_string(error->row) + ", text " + std::to_string(error->text_id))
                                    .c_str());
            break;
        }
        TBACnet_Object_Table table;
        table.BACnet_in_Read = Grid_To_Objects(read);
        table.BACnet_in_Write = Grid_To_Objects(write);
        if (table.BACnet_in_Read.size() + table.BACnet_in_Write.size() != 2u * Max_Objects_Per_List ||
            !Save_BACnet_Objects(folder.path(), table)) {
            state.SkipWithError("the maximal BACnet table was not saved whole");
            break;
        }
    }
}
BENCHMARK(BACnet_Table_Load_Check_Save)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same for the S7comm editor.
void S7_Table_Load_Check_Save(benchmark::State& state) {
    Time_Budget_Ms(state, Frame_Ms);
    const Without_Disk_Sync no_sync;
    Temporary_Folder folder;
    Write_Max_Configuration(folder.path());
    const fs::path file = folder.path() / S7_File_Name;
    Grid read = Make_S7_Grid(S7_List::Read);
    Grid write = Make_S7_Grid(S7_List::Write);
    for (auto _ : state) {
        const S7_Protocol_Load loaded = Load_S7_Protocol(file);
        Load_S7_Grid(read, S7_List::Read, loaded.lists.read);
        Load_S7_Grid(write, S7_List::Write, loaded.lists.write);
        if (const auto error = Controllo_dati(read, write, NByte_IN, NByte_OUT)) {
            state.SkipWithError(("the maximal S7comm table fails the check at row " +
                                 std::to_string(error->row) + ", text " + std::to_string(error->text_id))
                                    .c_str());
            break;
        }
        S7_Protocol_Lists lists;
        lists.read = S7_Grid_Rules(read, S7_List::Read);
        lists.write = S7_Grid_Rules(write, S7_List::Write);
        if (S7_Rules_To_Write(lists.read) + S7_Rules_To_Write(lists.write) != 2u * Max_Rules_Per_List ||
            !Save_S7_Protocol(file, lists)) {
            state.SkipWithError("the maximal S7comm table was not saved whole");
            break;
        }
    }
}
BENCHMARK(S7_Table_Load_Check_Save)->Unit(benchmark::kMillisecond)->UseRealTime();

// Init_Language with a file setting all 2900 texts, in the two encodings translators' editors write.
void Init_Language_2900_Lines(benchmark::State& state, Language_Encoding encoding) {
    Time_Budget_Ms(state, Frame_Ms);
    Temporary_Folder folder;
    const std::string bytes = Max_Language_File(encoding);
    {
        const int fd = ::open((folder.path() / "Deutsch.lng").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool written =
            fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        if (fd >= 0)
            ::close(fd);
        if (!written) {
            state.SkipWithError("cannot write the language file");
            return;
        }
    }
    Text_Table table;
    for (auto _ : state) {
        std::string language = "Deutsch";
        Init_Language(table, folder.path(), language);
        if (language != "Deutsch") {
            state.SkipWithError("the language file was not taken");
            break;
        }
    }
}
BENCHMARK_CAPTURE(Init_Language_2900_Lines, Windows_1252, Language_Encoding::Windows_1252)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(Init_Language_2900_Lines, UTF_16LE, Language_Encoding::Utf16_Le)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void EDE_Export_2000_Objects(benchmark::State& state) {
    Time_Budget_Ms(state, Frame_Ms);
    Temporary_Folder folder;
    Write_Max_Configuration(folder.path());
    const fs::path target = folder.path() / "export.csv";
    const Local_Time time{2024, 5, 17, 9, 30, 0};
    for (auto _ : state) {
        if (!Export_EDE(folder.path(), "Kesselhaus", target, time)) {
            state.SkipWithError("the EDE export failed");
            break;
        }
    }
}
BENCHMARK(EDE_Export_2000_Objects)->Unit(benchmark::kMillisecond)->UseRealTime();

std::vector<Budget_Row> Durable_Save_Ratio(const Medians& medians) {
    const auto durable = medians.find(Durable_Save_Benchmark);
    const auto plain = medians.find(Plain_Sync_Benchmark);
    if (durable == medians.end() || plain == medians.end() || plain->second <= 0)
        return {};
    return {Judge(std::string(Durable_Save_Benchmark) + " / " + Plain_Sync_Benchmark,
                  durable->second / plain->second, Durable_To_Plain_Sync_Ratio, "x")};
}

} // namespace
} // namespace tessaro::bench

int main(int argc, char** argv) {
    return tessaro::bench::Run_With_Budgets(argc, argv, tessaro::bench::Durable_Save_Ratio);
}
