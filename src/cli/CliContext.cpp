/*
 * Holds one command's arguments, streams and user, and answers questions about the arguments.
 * option() and wholeNumber() read the word after a named option, flag() tests whether a word is
 * present, positional() drops options and the words after them, and allowOnly() rejects options a
 * command does not list. db() opens the database on its first call, through ConnectionSetup with
 * the same CliInteraction, and keeps it in m_db for every later call of the command.
 */
#include "cli/CliContext.h"

#include "cli/CliError.h"
#include "data/ConnectionSetup.h"
#include "data/Database.h"

CliContext::CliContext(QStringList args, QString iniPath, QTextStream &out, QTextStream &err, std::optional<bool> answer)
    : m_args(std::move(args)), m_iniPath(std::move(iniPath)), m_out(out), m_err(err), m_ui(err, answer)
{
}

CliContext::~CliContext() = default;

QString CliContext::option(const QString &name) const
{
    // Only the first occurrence counts: with "--data a --data b" the result is "a".
    const qsizetype at = m_args.indexOf(name);
    if (at < 0)
        return {};
    // A value that itself starts with "--" is still returned as the value; only running off the
    // end of the list is an error.
    if (at + 1 >= m_args.size())
        throw CliError(QStringLiteral("Falta o valor de %1.").arg(name), 2);
    return m_args[at + 1];
}

std::optional<int> CliContext::wholeNumber(const QString &name) const
{
    const QString text = option(name).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt accepts a leading sign, so the explicit checks keep out both "-1" and "+5"; " 7 " was
    // trimmed above and yields 7.
    if (!ok || value < 0 || text.front() == u'+')
        throw CliError(QStringLiteral("'%1' não é um número válido (%2).").arg(text, name), 2);
    return value;
}

bool CliContext::flag(const QString &name) const
{
    return m_args.contains(name);
}

QStringList CliContext::positional() const
{
    QStringList r;
    for (qsizetype i = 0; i < m_args.size(); ++i) {
        if (m_args[i].startsWith(QStringLiteral("--"))) {
            // Which options take a value is not known here, so every "--" word swallows the next
            // word unless that word also starts with "--".
            if (i + 1 < m_args.size() && !m_args[i + 1].startsWith(QStringLiteral("--")))
                ++i;
            continue;
        }
        r << m_args[i];
    }
    return r;
}

void CliContext::allowOnly(const QStringList &optionsWithValue, const QStringList &flags) const
{
    for (qsizetype i = 0; i < m_args.size(); ++i) {
        const QString &a = m_args[i];
        if (!a.startsWith(QStringLiteral("--")))
            continue;
        // Unlike positional(), this knows which options take a value and skips exactly one word
        // after them, even one starting with "--".
        if (optionsWithValue.contains(a)) {
            if (i + 1 >= m_args.size())
                throw CliError(QStringLiteral("Falta o valor de %1.").arg(a), 2);
            ++i;
        } else if (!flags.contains(a)) {
            throw CliError(QStringLiteral("Opção desconhecida: %1").arg(a), 2);
        }
    }
}

Database &CliContext::db()
{
    // A failed connect leaves m_db null, so a later call tries to connect again.
    if (!m_db) {
        m_db = ConnectionSetup(m_iniPath).connect(m_ui);
        // The empty text carries no message of its own, and the status is 1.
        if (!m_db)
            throw CliError(QString(), 1);
    }
    return *m_db;
}
