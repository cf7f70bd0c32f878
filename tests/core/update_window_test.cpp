#include <gtest/gtest.h>

#include "update/Update_Texts.h"
#include "update/Update_Window.h"

using namespace tessaro;

TEST(Update_Window, Prefill_Takes_Only_A_Valid_Last_Address) {
    const Address_Fields typed = {"10", "1", "1", "7"};
    struct Case {
        const char* last_address;
        Address_Fields expected;
    };
    const Case cases[] = {
        {"192.168.2.205", {"192", "168", "2", "205"}},
        {" 172 . 16 . 0 . 9 ", {"172", "16", "0", "9"}}, // parts are trimmed
        {"10.0.0.300", typed},                           // a part above 255 keeps the fields
        {"", typed},                                     // nothing remembered
        {"192.168.2", typed},                            // too few parts
        {"1.2.3.4.5", typed},                            // too many parts
        {"a.b.c.d", typed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Prefill_Address_Fields(c.last_address, typed), c.expected) << c.last_address;
}

TEST(Update_Window, Host_Is_The_Fields_As_Typed) {
    EXPECT_EQ(Join_Address_Fields({"192", "168", "2", "205"}), "192.168.2.205");
    EXPECT_EQ(Join_Address_Fields({" 10", "x", "", "1 "}), " 10.x..1 ");
}

TEST(Update_Window, Ping_Failure_Message_By_Last_Answer) {
    struct Case {
        int ping_res;
        Message_Kind kind;
        int text_id;
    };
    const Case cases[] = {
        {2, Message_Kind::Warning, Text_Device_Not_Found}, // answers without data only
        {0, Message_Kind::Error, Text_Check_Ip_Address},   // nothing came back, or sending failed
        {1, Message_Kind::Error, Text_Check_Ip_Address},   // a sending error after a good reply
    };
    for (const Case& c : cases) {
        const Ping_Failure_Message m = Ping_Failure(c.ping_res);
        EXPECT_EQ(m.kind, c.kind) << c.ping_res;
        EXPECT_EQ(m.text_id, c.text_id) << c.ping_res;
    }
}

TEST(Update_Window, Shown_Option_Index_Falls_Back_To_First) {
    EXPECT_EQ(Shown_Option_Index(0), 0);
    EXPECT_EQ(Shown_Option_Index(2), 2);
    EXPECT_EQ(Shown_Option_Index(3), 0);
    EXPECT_EQ(Shown_Option_Index(-1), 0);
}
