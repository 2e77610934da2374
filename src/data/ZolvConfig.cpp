/*
 * Reads the [ZOLV] section of an INI-style file into a map of upper-cased keys, and answers
 * lookups against it with the defaults the connection set-up needs. load parses line by line and
 * tracks whether the current section is ZOLV. problem reuses load to tell a missing, unreadable or
 * valueless file apart. value, contains and the default getters upper-case the key before looking
 * it up, which matches how load and with store keys; with returns an edited copy and leaves the
 * original untouched.
 */
#include "data/ZolvConfig.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

ZolvConfig ZolvConfig::load(const QString &iniPath)
{
    ZolvConfig config;
    QFile file(iniPath);
    if (!file.open(QIODevice::ReadOnly))
        return config;
    // Windows tools write the file in the ANSI code page.
    const QByteArray raw = file.readAll();
    QString text = QString::fromUtf8(raw);
    // A UTF-8 decode that meets invalid bytes leaves replacement characters, so the same bytes are
    // decoded again as Latin-1, one byte per character.
    if (text.contains(QChar::ReplacementCharacter))
        text = QString::fromLatin1(raw);
    bool inSection = false;
    for (QString line : text.split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // Any other section header switches reading off until a later [ZOLV] header. Lines
            // before the first header are ignored too, since inSection starts false. A header such
            // as "[ zolv ]" also counts.
            inSection = line.mid(1, line.size() - 2).trimmed().compare(QStringLiteral("ZOLV"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // eq is -1 when the line has no '=' and 0 when the key part is empty; both kinds of line
        // are skipped.
        if (!inSection || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toUpper();
        QString value = line.mid(eq + 1).trimmed();
        // Only one enclosing pair of quotes is removed, so "C:\fb" becomes C:\fb. A lone quote
        // character stays, because the size test needs two characters.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        // When a key repeats in the section, the first value read is the one kept.
        if (!config.m_values.contains(key))
            config.m_values.insert(key, value);
    }
    return config;
}

QString ZolvConfig::problem(const QString &iniPath)
{
    QFile file(iniPath);
    if (!file.exists())
        return QStringLiteral("Arquivo de configuração não encontrado: %1").arg(iniPath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Arquivo de configuração sem permissão de leitura: %1").arg(iniPath);
    file.close();
    // Only pairs that load accepted count here, so a [ZOLV] section without any key=value line is
    // also reported as empty.
    if (load(iniPath).m_values.isEmpty())
        return QStringLiteral("Arquivo de configuração vazio ou ilegível (sem a seção [ZOLV]): %1").arg(iniPath);
    return {};
}

QString ZolvConfig::defaultPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Zolv.ini");
}

QString ZolvConfig::value(const QString &key) const
{
    return m_values.value(key.toUpper());
}

bool ZolvConfig::contains(const QString &key) const
{
    return m_values.contains(key.toUpper());
}

QString ZolvConfig::yearForConnection() const
{
    // This tests whether the key is present, not whether it is empty: "ano=" gives an empty year,
    // whereas an empty DLL value falls back to GDS32.DLL below.
    return contains(QStringLiteral("ano")) ? value(QStringLiteral("ano")) : QStringLiteral("2007");
}

QString ZolvConfig::clientLibrary() const
{
    const QString dll = value(QStringLiteral("DLL"));
    return dll.isEmpty() ? QStringLiteral("GDS32.DLL") : dll;
}

ZolvConfig ZolvConfig::with(const QString &key, const QString &value) const
{
    ZolvConfig copy = *this;
    // The key is stored upper-cased, the same form load uses, so value() finds it whatever case
    // the caller writes.
    copy.m_values.insert(key.toUpper(), value);
    return copy;
}
