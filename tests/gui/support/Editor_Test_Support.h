// A program state for the editor windows' tests: a fresh base folder, the English texts and one
// active configuration, with a scripted message box that must end with every answer used and no
// unplanned box shown.
#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Platform_Services.h"
#include "shell/Program_State.h"

namespace tessaro::test {

// The editors ask nothing of the network: an HTTP client that must not be used.
class Unused_Http_Get : public Http_Get {
public:
    Http_Response Get(const std::string&, const std::vector<std::string>&) override {
        QTest::qFail("an editor window used the network", __FILE__, __LINE__);
        return {};
    }
};

struct Editor_Test_State {
    QTemporaryDir base;
    Program_State state;
    Scripted_Message_Box box;
    Scripted_Save_Dialog save_dialog;
    Scripted_Open_Dialog open_dialog;
    Recording_Url_Service url;
    Manual_Timer_Service timers;
    Unused_Http_Get http;
    Platform_Services services{box, save_dialog, open_dialog, url, timers, http};

    Editor_Test_State() {
        Start_Program_State(state, base.path().toStdString());
        state.texts.Load_Default_Texts();
        Create_New_Configuration(state.paths, "Plant", state.active);
    }

    // Every planned answer must have been used, and no box may have come unplanned.
    ~Editor_Test_State() {
        if (!box.answers.empty())
            QTest::qFail("message box answers left over", __FILE__, __LINE__);
        if (box.unplanned != 0)
            QTest::qFail("a message box came unplanned", __FILE__, __LINE__);
    }

    const std::filesystem::path& Folder() const { return state.active.folder; }

    // The messages shown so far, and forget them.
    std::vector<std::string> Take_Messages() {
        std::vector<std::string> texts;
        for (const auto& shown : box.shown)
            texts.push_back(shown.text);
        box.shown.clear();
        return texts;
    }
};

inline std::string Read_Text_File(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void Write_Text_File(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
}

// Every occurrence of from replaced by to; fails the test when from does not occur exactly once.
inline std::string Replace_Once(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) {
        QTest::qFail(("not exactly once: " + from).c_str(), __FILE__, __LINE__);
        return text;
    }
    return text.replace(at, from.size(), to);
}

} // namespace tessaro::test
