#include "cli/Cli.h"

#include <gtest/gtest.h>

TEST(RenumberCommand, IsListedAsRenumberAndStillAnswersToOrganizar)
{
    QString usageText, ignored;
    QTextStream out(&ignored), usage(&usageText);
    EXPECT_EQ(Cli::run({}, out, usage), 2);
    EXPECT_TRUE(usageText.contains(QStringLiteral("\n  renumber\n"))) << usageText.toStdString();
    EXPECT_FALSE(usageText.contains(QStringLiteral("organizar"))) << usageText.toStdString();
    // Asked for, the usage is an answer, not an error.
    QString helpText;
    QTextStream help(&helpText);
    EXPECT_EQ(Cli::run({QStringLiteral("--help")}, help, usage), 0);
    EXPECT_TRUE(helpText.startsWith(QStringLiteral("uso: diario-cli"))) << helpText.toStdString();

    // Both names reach the same command, which refuses arguments before it
    // touches any database.
    for (const char *name : {"renumber", "organizar"}) {
        QString errText;
        QTextStream err(&errText);
        EXPECT_EQ(Cli::run({QLatin1String(name), QStringLiteral("extra")}, out, err), 2) << name;
        EXPECT_TRUE(errText.contains(QStringLiteral("O comando não aceita argumentos."))) << errText.toStdString();
        EXPECT_TRUE(errText.contains(QStringLiteral("uso: diario-cli renumber"))) << errText.toStdString();
    }
}
