// Operating-system services the windows use, behind interfaces so every window can be driven by a
// test without a human: the Qt implementations live in platform/qt, the scripted ones in tests.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/Message_Box.h"

namespace tessaro {

// The save-file dialog: initial folder and a filter of the form "Description (*.ext)|*.ext".
class Save_Dialog_Service {
public:
    virtual ~Save_Dialog_Service() = default;
    // The chosen path, or no value when the user cancelled. filter lists "description|pattern" pairs,
    // "|"-separated; with file_type, the dialog opens on that pair (0 for the first) and file_type
    // becomes the one the user chose.
    virtual std::optional<std::string> Ask_Save_Path(const std::string& initial_folder,
                                                     const std::string& filter, int* file_type = nullptr) = 0;
};

// The open-file dialog: initial folder and a filter in the save dialog's form
// ("Description (*.ext)|*.ext", pairs separated by "|").
class Open_Dialog_Service {
public:
    virtual ~Open_Dialog_Service() = default;
    // The chosen path of an existing file, or no value when the user cancelled.
    virtual std::optional<std::string> Ask_Open_Path(const std::string& initial_folder,
                                                     const std::string& filter) = 0;
};

// Opens a web address with the system's default handler.
class Url_Service {
public:
    virtual ~Url_Service() = default;
    virtual void Open_Url(const std::string& url) = 0;
};

// For tests: answers from a queue (an empty queue cancels) and records every request.
class Scripted_Save_Dialog : public Save_Dialog_Service {
public:
    std::optional<std::string> Ask_Save_Path(const std::string& initial_folder, const std::string& filter,
                                             int* file_type = nullptr) override {
        requests.push_back({initial_folder, filter, file_type != nullptr ? *file_type : -1});
        if (file_type != nullptr && !file_types.empty()) {
            *file_type = file_types.front();
            file_types.pop_front();
        }
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    struct Request {
        std::string initial_folder;
        std::string filter;
        int file_type; // the type the dialog opened on; -1 when not asked
    };
    std::deque<std::optional<std::string>> answers;
    std::deque<int> file_types; // the types the user chooses, in turn (none: the one it opened on)
    std::vector<Request> requests;
};

// For tests: answers from a queue (an empty queue cancels) and records every request.
class Scripted_Open_Dialog : public Open_Dialog_Service {
public:
    std::optional<std::string> Ask_Open_Path(const std::string& initial_folder,
                                             const std::string& filter) override {
        requests.push_back({initial_folder, filter});
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    struct Request {
        std::string initial_folder;
        std::string filter;
    };
    std::deque<std::optional<std::string>> answers;
    std::vector<Request> requests;
};

// For tests: records every address instead of opening it.
class Recording_Url_Service : public Url_Service {
public:
    void Open_Url(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

} // namespace tessaro
