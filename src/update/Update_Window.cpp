#include "update/Update_Window.h"

#include "image/Checked_Build.h"
#include "image/Image_Build.h"
#include "shell/Shell_Texts.h"
#include "text/Message_Texts.h"
#include "toolkit/Ip_Text.h"
#include "update/Boot_Job.h"
#include "update/Update_Constants.h"

namespace tessaro {

Address_Fields Prefill_Address_Fields(std::string_view last_address, const Address_Fields& current) {
    if (last_address.empty())
        return current;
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

Status Execute_Update_Job(Program_State& state, const Update_Request& request, Program_Starter& starter) {
    // The job names the images of the active configuration; without one there is nothing to send.
    if (!state.active.Is_Active())
        return Status::Error(state.texts.Get_Text(Text_Project_Not_Valid));
    const std::string address = Join_Address_Fields(request.fields);
    state.settings.ip_address = address;
    state.update.option_index = request.option_index;
    state.update.read_back = request.read_back;

    const Status job =
        Compile_XML_Parameter_New_Boot(state.paths.base, state.paths.master, state.active.folder, address,
                                       request.option_index, request.read_back, request.bacnet_type);
    if (!job.ok())
        return job;
    starter.Start_Program(state.paths.base / Updater_File_Name, "", 0);
    return Status::Ok();
}

} // namespace tessaro
