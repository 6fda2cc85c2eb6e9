/*
 * Checks the headless platform core: resource lookup and added resource copies, the bounded
 * message queue, Shift JIS to UTF-8 conversion, error reports from elSystem::ReportError, and the
 * program folder path. Every test runs on the HeadlessTest fixture.
 */
#include <cstring>

#include "engine/elSystem.h"
#include "platform/messages.h"
#include "platform/resources.h"
#include "platform/sjis.h"
#include "support/headless_fixture.h"

namespace {

using PlatformCore = HeadlessTest;

TEST_F(PlatformCore, IconResourceIsA32x32RgbaPicture) {
    const pf::Resource* icon = pf::FindResource("main", "icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size, 32u * 32u * 4u);
    // Only the icon resource is looked up by type "icon"; there is none named MAIN of type BITMAP.
    EXPECT_EQ(pf::FindResource("MAIN", "BITMAP"), nullptr);
}

TEST_F(PlatformCore, AddedResourcesAreCopiesAndCanBeCleared) {
    unsigned char bytes[3] = {1, 2, 3};
    pf::AddResource("IMAGE/X.BMP", "BITMAP", bytes, sizeof bytes);
    // Changing the caller's buffer after AddResource must not reach the stored copy.
    bytes[0] = 9;
    // A lowercase name and type find the entry added in uppercase.
    const pf::Resource* r = pf::FindResource("image/x.bmp", "bitmap");
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->size, 3u);
    EXPECT_EQ(r->data[0], 1);
    pf::ClearAddedResources();
    EXPECT_EQ(pf::FindResource("IMAGE/X.BMP", "BITMAP"), nullptr);
}

TEST_F(PlatformCore, QueueKeepsOrderAndRefusesWhenFull) {
    // Fills the queue exactly to MessageQueueSize. The next post is refused, and peeking with
    // removal then returns the messages first in, first out.
    for (int i = 0; i < pf::MessageQueueSize; ++i) ASSERT_TRUE(pf::PostMessage(nullptr, pf::MsgUser, uintptr_t(i), 0));
    EXPECT_FALSE(pf::PostMessage(nullptr, pf::MsgUser, 0, 0));
    pf::Msg m;
    for (int i = 0; i < pf::MessageQueueSize; ++i) {
        ASSERT_TRUE(pf::PeekMessage(&m, true));
        EXPECT_EQ(m.wParam, uintptr_t(i));
    }
    EXPECT_FALSE(pf::PeekMessage(&m, true));
}

TEST_F(PlatformCore, ShiftJisBecomesUtf8AndBadBytesBecomeMarks) {
    char out[64];
    pf::SjisToUtf8("\x83\x47\x83\x89\x81\x5b", out, sizeof out);
    EXPECT_STREQ(out, "\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC");   // エラー
    pf::SjisToUtf8("a\x83", out, sizeof out);                       // cut-off lead byte
    EXPECT_STREQ(out, "a?");
    char tiny[4];
    // Four bytes fit one three-byte character and the terminator; the second character would need
    // three more.
    pf::SjisToUtf8("\x83\x47\x83\x89", tiny, sizeof tiny);          // room for one character only
    EXPECT_STREQ(tiny, "\xE3\x82\xA8");
}

TEST_F(PlatformCore, ErrorBoxCarriesOperationAndMessageUnderItsTitle) {
    // The operation name and the converted message are joined with " : " under a fixed title, and
    // each report also beeps once.
    elSystem::ReportError("elSystem::SetWait", "\x83\x45\x83\x46\x83\x43\x83\x67" "No" "\x82\xaa\x94\xcd\x88\xcd\x8a\x4f\x82\xc5\x82\xb7");
    ASSERT_EQ(pf::headless::ErrorBoxCount(), 1);
    EXPECT_STREQ(pf::headless::ErrorBox(0).title, "エラー発生");
    EXPECT_STREQ(pf::headless::ErrorBox(0).text, "elSystem::SetWait : ウェイトNoが範囲外です");
    EXPECT_EQ(pf::headless::BeepCount(), 1);
}

TEST_F(PlatformCore, ErrorTextIsCutToItsBuffer) {
    char longMessage[600];
    std::memset(longMessage, 'x', sizeof longMessage - 1);
    longMessage[sizeof longMessage - 1] = '\0';
    elSystem::ReportError("op", longMessage);
    ASSERT_EQ(pf::headless::ErrorBoxCount(), 1);
    // A 599-character message is cut to 255 characters.
    EXPECT_EQ(std::strlen(pf::headless::ErrorBox(0).text), 255u);
}

TEST_F(PlatformCore, ProgramFolderEndsWithSlashAndDropsTheFileName) {
    const char* folder = elSystem::GetProgramFolder();
    const size_t n = std::strlen(folder);
    ASSERT_GT(n, 1u);
    EXPECT_EQ(folder[0], '/');
    EXPECT_EQ(folder[n - 1], '/');
    // The folder must not include the test program's own file name.
    EXPECT_EQ(std::strstr(folder, "unit_tests"), nullptr);
}

}  // namespace
