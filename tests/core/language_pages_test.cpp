/*
 * Tests the paging of a language chooser that shows six languages per page, and the lookup of a
 * flag picture for a language. Language_Page gives the view of a 1-based page, and
 * Next_Language_Page and Previous_Language_Page stop at the ends. Language_Slot_Entry maps a
 * 1-based slot on a page to a 0-based language index, or to nullopt for a hidden slot.
 * Flag_Picture looks for "<language>.bmp" and then "DefaultFlag.bmp" in one or several folders,
 * and returns only regular files.
 */
#include "shell/Language_Pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace tessaro {
namespace {

// One expected Language_Page_View for a given language count and page number.
struct Page_Case {
    int languages;
    int page;
    int page_count;
    bool previous_visible;
    bool next_visible;
    int first_entry;
    int visible_slots;
};

TEST(Language_Pages, ViewOfAPage) {
    // Worked example with 13 languages: 13/6 rounded up is 3 pages. Page 3 starts at entry (3-1)*6
    // = 12 and shows 13-12 = 1 slot. Zero languages gives 0 pages, yet page 1 is still reported.
    const Page_Case cases[] = {
        {7, 1, 2, false, true, 0, 6},  // seven languages: six on page 1
        {7, 2, 2, true, false, 6, 1},  // and one on page 2
        {0, 1, 0, false, true, 0, 0},  // none: Page 1 / 0, Next shown but useless, all slots hidden
        {6, 1, 1, false, false, 0, 6}, // exactly one full page
        {12, 2, 2, true, false, 6, 6}, {13, 3, 3, true, false, 12, 1},
    };
    for (const Page_Case& c : cases) {
        // The trace names the case in every failing check inside this loop iteration.
        SCOPED_TRACE(testing::Message() << c.languages << " languages, page " << c.page);
        const Language_Page_View view = Language_Page(c.languages, c.page);
        EXPECT_EQ(view.page, c.page);
        EXPECT_EQ(view.page_count, c.page_count);
        EXPECT_EQ(view.previous_visible, c.previous_visible);
        EXPECT_EQ(view.next_visible, c.next_visible);
        EXPECT_EQ(view.first_entry, c.first_entry);
        EXPECT_EQ(view.visible_slots, c.visible_slots);
    }
}

// Next_Language_Page stops at the page count, but never goes below page 1, even when there are 0
// pages.
TEST(Language_Pages, NextAndPreviousStopAtTheEnds) {
    EXPECT_EQ(Next_Language_Page(7, 1), 2);
    EXPECT_EQ(Next_Language_Page(7, 2), 2);
    EXPECT_EQ(Next_Language_Page(0, 1), 1); // no languages: Next does nothing
    EXPECT_EQ(Previous_Language_Page(2), 1);
    EXPECT_EQ(Previous_Language_Page(1), 1);
}

// The entry is first_entry + slot - 1. For 7 languages, page 2, slot 1 gives 6+0 = 6, and slot 2
// gives 7, which is past the count, so it is hidden. Slot 0 is outside the 1-based range.
TEST(Language_Pages, SlotEntries) {
    EXPECT_EQ(Language_Slot_Entry(7, 2, 1), 6);
    EXPECT_EQ(Language_Slot_Entry(7, 2, 2), std::nullopt); // hidden slot
    EXPECT_EQ(Language_Slot_Entry(7, 1, 6), 5);
    EXPECT_EQ(Language_Slot_Entry(0, 1, 1), std::nullopt);
    EXPECT_EQ(Language_Slot_Entry(7, 1, 0), std::nullopt);
}

TEST(Language_Pages, FlagPictureFallsBackToTheDefaultThenToNone) {
    // The process id keeps parallel runs apart, and remove_all first clears anything left by an
    // aborted run.
    const auto folder =
        std::filesystem::temp_directory_path() / ("tessaro_flags_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    EXPECT_EQ(Flag_Picture(folder, "Deutsch"), std::nullopt);
    std::ofstream(folder / "DefaultFlag.bmp") << "x";
    EXPECT_EQ(Flag_Picture(folder, "Deutsch"), folder / "DefaultFlag.bmp");
    std::ofstream(folder / "Deutsch.bmp") << "x";
    EXPECT_EQ(Flag_Picture(folder, "Deutsch"), folder / "Deutsch.bmp");
    // A directory with the picture's name is skipped, so the default flag is returned instead.
    std::filesystem::create_directories(folder / "Italiano.bmp"); // a folder is not a picture
    EXPECT_EQ(Flag_Picture(folder, "Italiano"), folder / "DefaultFlag.bmp");
    std::filesystem::remove_all(folder);
}

TEST(Language_Pages, FlagPictureLooksInTheUsersFolderFirst) {
    const auto root =
        std::filesystem::temp_directory_path() / ("tessaro_flag_order_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    // The order of this list is the search order, so the user folder comes before the shipped one.
    const std::vector<std::filesystem::path> folders{root / "user", root / "shipped"};
    for (const auto& folder : folders)
        std::filesystem::create_directories(folder);
    std::ofstream(root / "shipped/DefaultFlag.bmp") << "x";
    // With only a shipped default flag present, that default is found.
    EXPECT_EQ(Flag_Picture(folders, "Deutsch"), root / "shipped/DefaultFlag.bmp");
    std::ofstream(root / "user/DefaultFlag.bmp") << "x";
    // Once both folders have a default flag, the earlier folder wins.
    EXPECT_EQ(Flag_Picture(folders, "Deutsch"), root / "user/DefaultFlag.bmp");
    // A language's own flag, wherever it is, comes before any default flag.
    std::ofstream(root / "shipped/Deutsch.bmp") << "x";
    // An own flag in a later folder beats a default flag in an earlier folder.
    EXPECT_EQ(Flag_Picture(folders, "Deutsch"), root / "shipped/Deutsch.bmp");
    std::ofstream(root / "user/Deutsch.bmp") << "x";
    EXPECT_EQ(Flag_Picture(folders, "Deutsch"), root / "user/Deutsch.bmp");
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace tessaro
