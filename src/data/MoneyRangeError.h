#pragma once

#include <QString>
#include <stdexcept>

// An amount the money type cannot hold (beyond ±922.337.203.685.477,5807): an
// error the user reads, never an amount silently taken as zero.
class MoneyRangeError : public std::runtime_error {
public:
    explicit MoneyRangeError(const QString &value)
        : std::runtime_error(message(value).toStdString()), m_text(message(value))
    {
    }
    const QString &text() const { return m_text; }

    static QString message(const QString &value)
    {
        return QStringLiteral("O valor ") + value +
               QStringLiteral(" excede o limite dos valores monetários (922.337.203.685.477,5807).");
    }

private:
    QString m_text;
};
