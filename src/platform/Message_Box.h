// The one way the program shows a message box. The windows install the Qt implementation; tests
// install Scripted_Message_Box, which records every message and answers from a queue.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace tessaro {

enum class Message_Kind { Error, Warning, Information, Confirmation };
enum class Message_Buttons { Ok, Yes_No, Yes_No_Cancel };
enum class Message_Answer { Ok, Yes, No, Cancel };

class Message_Box_Service {
public:
    virtual ~Message_Box_Service() = default;
    // Shows text modally and returns the button the user pressed.
    virtual Message_Answer Message_Box(Message_Kind kind, Message_Buttons buttons,
                                       const std::string& text) = 0;
    // Shows text above a list of lines (every problem of a refused import), with an OK button; a long
    // list scrolls instead of growing past the screen. By default one message box holding the text
    // and the lines, one per line.
    virtual void Message_List(Message_Kind kind, const std::string& text,
                              const std::vector<std::string>& lines) {
        std::string all = text;
        for (const std::string& line : lines)
            all += "\n" + line;
        Message_Box(kind, Message_Buttons::Ok, all);
    }
};

// For tests: records each message; answers from the queue, or with the first button of the set
// when the queue is empty (OK for Ok, Yes for the others), counting such unplanned answers.
class Scripted_Message_Box : public Message_Box_Service {
public:
    struct Shown {
        Message_Kind kind;
        Message_Buttons buttons;
        std::string text;
    };

    Message_Answer Message_Box(Message_Kind kind, Message_Buttons buttons, const std::string& text) override {
        shown.push_back({kind, buttons, text});
        if (!answers.empty()) {
            const Message_Answer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        ++unplanned;
        return buttons == Message_Buttons::Ok ? Message_Answer::Ok : Message_Answer::Yes;
    }

    std::deque<Message_Answer> answers; // answers to give, in order
    std::vector<Shown> shown;           // every message shown, in order
    int unplanned = 0;                  // messages answered without a queued answer
};

} // namespace tessaro
