#include "TestDatabase.h"
#include "data/JobLock.h"
#include "data/ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<Database> secondConnection(const Database &first)
{
    auto db = std::make_unique<Database>(first.name());
    db->open();
    return db;
}

} // namespace

TEST(JobLock, OneJobAtATimeAndTheSecondIsToldWhichAndSinceWhen)
{
    auto a = TestDatabase::fresh();
    auto b = secondConnection(*a);
    {
        std::optional<JobLock> first = JobLock::tryAcquire(*a, QStringLiteral("Lançamentos Mensais"));
        ASSERT_TRUE(first.has_value());
        ScriptedInteraction ui;
        EXPECT_FALSE(JobLock::acquire(*b, QStringLiteral("Organizar"), ui).has_value());
        ASSERT_EQ(ui.said.size(), 1);
        const QString text = ui.said[0].text;
        EXPECT_TRUE(text.contains(QStringLiteral("está executando \"Lançamentos Mensais\" nesta base de dados desde ")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")))) << text.toStdString();
        EXPECT_TRUE(text.endsWith(QStringLiteral("Aguarde o término desse trabalho e tente novamente.")));
        EXPECT_EQ(ui.said[0].caption, QStringLiteral("Atenção"));

        // A job that calls another on its own connection holds the lock once.
        std::optional<JobLock> nested = JobLock::tryAcquire(*a, QStringLiteral("Organizar"));
        EXPECT_TRUE(nested.has_value());
    }
    // Released when the job ends (the nested one did not release the outer one
    // early: both ended together here).
    EXPECT_TRUE(JobLock::tryAcquire(*b, QStringLiteral("Organizar")).has_value());
}

TEST(JobLock, TheNestedLockDoesNotReleaseTheOuterOne)
{
    auto a = TestDatabase::fresh();
    auto b = secondConnection(*a);
    std::optional<JobLock> outer = JobLock::tryAcquire(*a, QStringLiteral("Incorporação"));
    ASSERT_TRUE(outer.has_value());
    { std::optional<JobLock> inner = JobLock::tryAcquire(*a, QStringLiteral("Organizar")); }
    JobLock::Holder holder;
    EXPECT_FALSE(JobLock::tryAcquire(*b, QStringLiteral("Organizar"), &holder).has_value());
    EXPECT_EQ(holder.job, QStringLiteral("Incorporação"));
}

TEST(JobLock, TheLockOfAConnectionThatIsGoneIsStale)
{
    auto a = TestDatabase::fresh();
    JobLock::install(*a);
    // A workstation killed in the middle of a job left its row; its connection
    // number is no longer attached.
    a->exec(QStringLiteral("INSERT INTO DIARIO_TRAVA (ID, TRABALHO, DESDE, ESTACAO, CONEXAO) "
                           "VALUES (1, 'Lançamentos Mensais', CURRENT_TIMESTAMP, 'caixa', 987654321)"));
    EXPECT_TRUE(JobLock::tryAcquire(*a, QStringLiteral("Organizar")).has_value());

    // A connection that closes without releasing frees the lock as well.
    {
        auto gone = secondConnection(*a);
        std::optional<JobLock> held = JobLock::tryAcquire(*gone, QStringLiteral("Lançamentos Iniciais"));
        ASSERT_TRUE(held.has_value());
        gone->connection().close();
    }
    EXPECT_TRUE(JobLock::tryAcquire(*a, QStringLiteral("Organizar")).has_value());
}
