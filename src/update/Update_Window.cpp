/*
 * Holds the update window's rules as free functions over Program_State. Prepare_Device_Update runs
 * before the window opens and yields either an error or the BACnet variant. On the update button,
 * Execute_Update_Job checks the updater, remembers the choices, writes the job with
 * Compile_XML_Parameter_New_Boot and launches the updater through Program_Starter.
 * Updater_End_Text words the updater's exit.
 */
#include "update/Update_Window.h"

#include <unistd.h>

#include "image/Checked_Build.h"
#include "image/Image_Build.h"
#include "shell/Shell_Texts.h"
#include "text/Message_Texts.h"
#include "text/Text_Fill.h"
#include "toolkit/File_Io.h"
#include "toolkit/Ip_Text.h"
#include "update/Boot_Job.h"
#include "update/Update_Constants.h"

namespace tessaro {

Address_Fields Prefill_Address_Fields(std::string_view last_address, const Address_Fields& current) {
    if (last_address.empty())
        return current;
    // A valid split replaces all four fields at once, while an invalid one keeps every field as it
    // was.
    Split_IP_Result split = Split_IP_Text(last_address);
    if (!split.valid)
        return current;
    return split.parts;
}

std::string Join_Address_Fields(const Address_Fields& fields) {
    return fields[0] + "." + fields[1] + "." + fields[2] + "." + fields[3];
}

int Shown_Option_Index(int remembered_index) {
    return remembered_index >= 0 && remembered_index < Update_Option_Count
               ? remembered_index
               : Update_Firmware_And_Configuration;
}

Update_Preparation Prepare_Device_Update(const Program_State& state) {
    Update_Preparation preparation;
    if (!state.active.Is_Active()) {
        preparation.error = state.texts.Get_Text(Text_Project_Not_Valid);
        return preparation;
    }
    const Image_Build_Result build = Build_Checked_Images(state.active.folder, state.texts);
    if (!build.images) {
        // A failed build without error detail still yields a message, the generic not-built text.
        preparation.error =
            build.error ? build.error->words.Text(state.texts) : state.texts.Get_Text(Text_Images_Not_Built);
        return preparation;
    }
    const Status written = Write_Images(state.active.folder, *build.images);
    if (!written.ok()) {
        preparation.error = written.Text(state.texts);
        return preparation;
    }
    preparation.bacnet_type = Get_Type_BACnet(state.active.folder);
    return preparation;
}

std::optional<std::string> Updater_Problem(const Program_State& state) {
    const std::filesystem::path updater = state.paths.base / Updater_File_Name;
    const std::string path = Path_Text(updater);
    std::error_code error;
    // The error_code overload keeps a failed query from throwing. A path whose status cannot be
    // read then counts as missing, since exists is false for an unknown status.
    const std::filesystem::file_status status = std::filesystem::status(updater, error);
    if (!std::filesystem::exists(status))
        return Fill_Text(state.texts.Get_Text(Text_Updater_Missing), {path});
    if (!std::filesystem::is_regular_file(status))
        return Fill_Text(state.texts.Get_Text(Text_Updater_Not_A_File), {path});
    // access tests execute permission for the process's real user. A regular file without that
    // permission is refused here, not at launch.
    if (::access(updater.c_str(), X_OK) != 0)
        return Fill_Text(state.texts.Get_Text(Text_Updater_Not_Executable), {path});
    return std::nullopt;
}

Update_Start Execute_Update_Job(Program_State& state, const Update_Request& request,
                                Program_Starter& starter) {
    // The job names the images of the active configuration; without one there is nothing to send.
    if (!state.active.Is_Active())
        return {Status::Error(state.texts.Get_Text(Text_Project_Not_Valid))};
    // An updater that cannot run would leave a job behind that nothing carries out.
    if (const std::optional<std::string> problem = Updater_Problem(state))
        return {Status::Error(*problem)};
    // The address and choices are stored before the job is written, so a failed write still leaves
    // them remembered.
    const std::string address = Join_Address_Fields(request.fields);
    state.settings.ip_address = address;
    state.update.option_index = request.option_index;
    state.update.read_back = request.read_back;

    const Status job =
        Compile_XML_Parameter_New_Boot(state.paths.base, state.paths.master, state.active.folder, address,
                                       request.option_index, request.read_back, request.bacnet_type);
    if (!job.ok())
        return {job};
    const std::filesystem::path updater = state.paths.base / Updater_File_Name;
    const Program_Launch launch = starter.Launch_Program(updater, "", 0);
    // A negative id is the starter's sign of failure; launch.error supplies the system's reason.
    if (launch.process_id < 0)
        return {Status::Error(
            Fill_Text(state.texts.Get_Text(Text_Updater_Not_Started), {Path_Text(updater), launch.error}))};
    return {Status::Ok(), launch.process_id};
}

Updater_End_Report Updater_End_Text(const Program_Exit& exit, const Text_Table& texts) {
    // When signalled, code holds the signal number, so this case must come before the nonzero exit
    // code case.
    if (exit.signalled)
        return {true, Fill_Text(texts.Get_Text(Text_Updater_Signal), {std::to_string(exit.code)})};
    if (exit.code != 0)
        return {true, Fill_Text(texts.Get_Text(Text_Updater_Exit_Code), {std::to_string(exit.code)})};
    return {false, texts.Get_Text(Text_Updater_Ended_Ok)};
}

} // namespace tessaro
