/*
 * Checks that StepFiles writes each presentation step into a chosen folder as four text files: the
 * current text, the next text, the title, and the pointer over the line count. It rewrites only
 * the files whose content changed. A folder that cannot be written is reported once through the
 * callback and is tried again at later steps.
 */
#include "obs/stepfiles.h"
#include "presentation/presentationstate.h"

#include "doubles/fakefiles.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace qc {
namespace {

// The title and line count stay fixed, so between steps only the display, upcoming and pointer
// values change.
PresentationState stepAt(int pointer, const QString& display, const QString& upcoming)
{
    PresentationState state;
    state.running = true;
    state.pointer = pointer;
    state.lines = 40;
    state.title = QStringLiteral("今夜の配信");
    state.display = display;
    state.upcoming = upcoming;
    return state;
}

TEST(StepFiles, EachStepIsWrittenAsFourFilesAndOnlyWhatChangedIsWrittenAgain)
{
    test::FakeFiles files;
    QStringList reported;
    StepFiles stepFiles(files, [&](const QString& line) { reported << line; });
    stepFiles.write(stepAt(3, QStringLiteral("A\n"), QStringLiteral("B\n")));
    EXPECT_EQ(files.textWrites, 0) << "no folder, no files";

    stepFiles.setFolder(QStringLiteral("/stream/text"));
    stepFiles.write(stepAt(3, QStringLiteral("A\n"), QStringLiteral("B\n")));
    EXPECT_EQ(files.text(QStringLiteral("/stream/text/now.txt")), "A\n");
    EXPECT_EQ(files.text(QStringLiteral("/stream/text/next.txt")), "B\n");
    EXPECT_EQ(files.text(QStringLiteral("/stream/text/title.txt")), "今夜の配信");
    EXPECT_EQ(files.text(QStringLiteral("/stream/text/line.txt")), "3/40");
    EXPECT_EQ(files.textWrites, 4);

    stepFiles.write(stepAt(6, QStringLiteral("B\n"), QStringLiteral("C\n")));
    // Going from 4 to 7 writes: now, next and line changed, and the title did not, so there are
    // three more writes.
    EXPECT_EQ(files.textWrites, 7) << "the title did not change";
    EXPECT_EQ(files.text(QStringLiteral("/stream/text/line.txt")), "6/40");
    EXPECT_TRUE(reported.isEmpty());
}

TEST(StepFiles, AFolderThatCannotBeWrittenIsToldOnceAndTriedAgainAtTheNextStep)
{
    test::FakeFiles files;
    QStringList reported;
    StepFiles stepFiles(files, [&](const QString& line) { reported << line; });
    stepFiles.setFolder(QStringLiteral("/read-only"));
    files.failWrites(true);
    stepFiles.write(stepAt(3, QStringLiteral("A\n"), QStringLiteral("B\n")));
    stepFiles.write(stepAt(6, QStringLiteral("B\n"), QStringLiteral("C\n")));
    EXPECT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported.value(0).contains(u"/read-only"));

    files.failWrites(false);
    // This is the same step as the one that failed. It is written now, so a failed write is not
    // remembered as already written.
    stepFiles.write(stepAt(6, QStringLiteral("B\n"), QStringLiteral("C\n")));
    EXPECT_EQ(files.text(QStringLiteral("/read-only/now.txt")), "B\n");
}

} // namespace
} // namespace qc
