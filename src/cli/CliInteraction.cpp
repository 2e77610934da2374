/*
 * Implements Interaction for the command line. Messages and questions are written to the error
 * stream as caption and text. A question returns the answer fixed at construction. Progress prints
 * only label changes. Error messages are counted so a command can tell that a step failed even
 * when it went on.
 */
#include "cli/CliInteraction.h"

#include "cli/CliError.h"
#include "data/GeneralError.h"

namespace {

QString oneLine(QString text)
{
    // Both CRLF and lone CR become LF, so every line of a message ends the same way on the stream.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// As in the windows, a message without a caption of its own is titled with the
// program's name.
QString titled(const QString &caption)
{
    return caption.isEmpty() ? GeneralError::caption() : caption;
}

} // namespace

CliInteraction::CliInteraction(QTextStream &err, std::optional<bool> answer) : m_err(err), m_answer(answer) {}

void CliInteraction::message(const QString &text, const QString &caption, Icon icon)
{
    // Only the Error icon counts; warnings, questions and information leave errorsTold unchanged.
    if (icon == Icon::Error)
        ++m_errorsTold;
    m_err << titled(caption) << ": " << oneLine(text) << Qt::endl;
}

Interaction::Button CliInteraction::question(const QString &text, const QString &caption, int buttons, Button)
{
    m_err << titled(caption) << ": " << oneLine(text) << Qt::endl;
    // The question is printed before this check, so the user sees what was asked before the
    // command stops with status 2.
    if (!m_answer)
        throw CliError(QStringLiteral("A operação faz uma pergunta: responda com --yes ou --no."), 2);
    // A yes answer picks Yes when offered, otherwise Ok; a no answer picks No, otherwise Cancel.
    // For example, buttons Ok|Cancel with --no return Cancel.
    if (*m_answer)
        return (buttons & int(Button::Yes)) ? Button::Yes : Button::Ok;
    return (buttons & int(Button::No)) ? Button::No : Button::Cancel;
}

void CliInteraction::progress(int value, int maximum, const QString &label)
{
    // Value and maximum are ignored. A label is printed only when it differs from the last one, so
    // repeated calls with the same label write one line.
    if (!label.isEmpty() && label != m_lastLabel) {
        m_lastLabel = label;
        m_err << label << Qt::endl;
    }
    Q_UNUSED(value);
    Q_UNUSED(maximum);
}
