#include "reports/OutputFile.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A device (here a pipe, as /dev/null is) is written to, never replaced by a
// file put in its place.
TEST(OutputFileTest, ADeviceIsWrittenToNotReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida"));
    ASSERT_EQ(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    const int reader = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    {
        OutputFile out(path);
        ASSERT_TRUE(out.open());
        out.device().write("linhas");
        EXPECT_TRUE(out.commit());
    }
    char got[16] = {};
    EXPECT_EQ(::read(reader, got, sizeof got), 6);
    ::close(reader);
    EXPECT_EQ(QByteArray(got), QByteArray("linhas"));
    struct stat st {};
    ASSERT_EQ(::stat(path.toLocal8Bit().constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

} // namespace
