/*
 * Golden-file comparison shared by the report tests. The path is built from DIARIO_SOURCE_DIR,
 * which the build must define.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

// Compares a text with tests/reports/golden/<name>.txt. With
// DIARIO_UPDATE_GOLDEN=1 the golden file is rewritten instead.
inline void expectGolden(const QString &name, const QString &dump)
{
    const QString path = QStringLiteral(DIARIO_SOURCE_DIR "/tests/reports/golden/") + name + QStringLiteral(".txt");
    if (qEnvironmentVariableIntValue("DIARIO_UPDATE_GOLDEN") == 1) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(dump.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << path.toStdString();
    const QString expected = QString::fromUtf8(in.readAll());
    if (expected != dump) {
        // On a mismatch the actual text goes to the temp directory for diffing. If it cannot be
        // written, the test still fails.
        const QString actual = QDir::temp().filePath(name + QStringLiteral(".actual.txt"));
        QFile f(actual);
        if (f.open(QIODevice::WriteOnly))
            f.write(dump.toUtf8());
        ADD_FAILURE() << "layout differs from " << path.toStdString() << "; actual written to " << actual.toStdString();
    }
}
