/*
 * Implements the Interaction calls with Qt widgets. message and question build a modal QMessageBox
 * on each call, translating icons and buttons through the helpers below; when boxesToStderr is on,
 * both write one line to stderr instead. progress feeds either the installed callback or a single
 * QProgressDialog that is created lazily and lives until finishProgress or destruction. cancelled
 * combines that dialog's cancel state with the flag set by requestCancel. Text passes through
 * displayText, and an empty caption is replaced with the program's caption.
 */
#include "data/ui/WidgetInteraction.h"

#include "data/GeneralError.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <cstdio>

namespace {

QMessageBox::Icon boxIcon(Interaction::Icon icon)
{
    switch (icon) {
    case Interaction::Icon::Information:
        return QMessageBox::Information;
    case Interaction::Icon::Warning:
        return QMessageBox::Warning;
    case Interaction::Icon::Error:
        return QMessageBox::Critical;
    case Interaction::Icon::Question:
        return QMessageBox::Question;
    case Interaction::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

const char *iconName(Interaction::Icon icon)
{
    switch (icon) {
    case Interaction::Icon::Information:
        return "information";
    case Interaction::Icon::Warning:
        return "warning";
    case Interaction::Icon::Error:
        return "error";
    case Interaction::Icon::Question:
        return "question";
    case Interaction::Icon::None:
        break;
    }
    return "none";
}

// This one table serves both directions of button translation, and question adds buttons to the
// box in this order.
constexpr std::pair<Interaction::Button, QMessageBox::StandardButton> buttonPairs[] = {
    {Interaction::Button::Ok, QMessageBox::Ok},
    {Interaction::Button::Yes, QMessageBox::Yes},
    {Interaction::Button::No, QMessageBox::No},
    {Interaction::Button::Cancel, QMessageBox::Cancel},
};

QMessageBox::StandardButton toBox(Interaction::Button button)
{
    for (const auto &[ours, theirs] : buttonPairs)
        if (ours == button)
            return theirs;
    return QMessageBox::NoButton;
}

// A box closed without a choice (the window's close button) counts as the
// answer that commits to nothing.
Interaction::Button fromBox(int clicked, int buttons, Interaction::Button defaultButton)
{
    // buttons is a bit mask of Interaction::Button values. For example, a Yes|No box closed from
    // its title bar gives clicked 0, so no pair matches and No is returned; if Cancel was also
    // offered, Cancel is returned instead.
    for (const auto &[ours, theirs] : buttonPairs)
        if (clicked == theirs && (buttons & int(ours)))
            return ours;
    if (buttons & int(Interaction::Button::Cancel))
        return Interaction::Button::Cancel;
    if (buttons & int(Interaction::Button::No))
        return Interaction::Button::No;
    return defaultButton;
}

void writeBox(const QString &text, const QString &caption, Interaction::Icon icon)
{
    // For example, caption "Aviso", the warning icon and text "x" give "[Aviso] (warning) x" plus
    // a newline, written as UTF-8.
    const QByteArray line = (QStringLiteral("[") + caption + QStringLiteral("] (") + QLatin1String(iconName(icon)) +
                             QStringLiteral(") ") + text + u'\n')
                                .toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

} // namespace

WidgetInteraction::WidgetInteraction(QWidget *parent) : m_parent(parent) {}

WidgetInteraction::~WidgetInteraction()
{
    // A QPointer turns null once its dialog is destroyed elsewhere, and deleting null does
    // nothing.
    delete m_dialog.data();
}

void WidgetInteraction::setParent(QWidget *parent)
{
    m_parent = parent;
}

void WidgetInteraction::setProgressCallback(ProgressCallback callback)
{
    m_callback = std::move(callback);
}

QString WidgetInteraction::displayText(const QString &text)
{
    QString r = text;
    r.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    r.replace(u'\r', u'\n');
    return r;
}

bool WidgetInteraction::boxesToStderr()
{
    // Any non-empty value turns the mode on; a variable that is set but empty counts as off.
    return !qEnvironmentVariableIsEmpty("DIARIO_BOXES_TO_STDERR");
}

// A message without a caption of its own is titled with the program's name.
QString WidgetInteraction::displayCaption(const QString &caption)
{
    return caption.isEmpty() ? GeneralError::caption() : caption;
}

void WidgetInteraction::message(const QString &text, const QString &caption, Icon icon)
{
    if (boxesToStderr()) {
        writeBox(text, displayCaption(caption), icon);
        return;
    }
    QMessageBox box(boxIcon(icon), displayCaption(caption), displayText(text), QMessageBox::Ok, m_parent);
    box.exec();
}

Interaction::Button WidgetInteraction::question(const QString &text, const QString &caption, int buttons,
                                                Button defaultButton)
{
    // A call with no buttons gets a plain Ok box, and fromBox is given the same mask.
    if (buttons == 0)
        buttons = int(Button::Ok);
    if (boxesToStderr()) {
        writeBox(text, displayCaption(caption), Icon::Question);
        // No box means no click, so the caller gets defaultButton exactly as passed, which may be
        // Button::None.
        return defaultButton;
    }
    QMessageBox box(QMessageBox::Question, displayCaption(caption), displayText(text), QMessageBox::NoButton, m_parent);
    for (const auto &[ours, theirs] : buttonPairs)
        if (buttons & int(ours))
            box.addButton(theirs);
    if (defaultButton != Button::None)
        box.setDefaultButton(toBox(defaultButton));
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    // A box closed without a button leaves clickedButton null; the 0 passed then matches no pair,
    // and fromBox falls back to Cancel, No or the default.
    return fromBox(clicked ? int(box.standardButton(clicked)) : 0, buttons, defaultButton);
}

void WidgetInteraction::progress(int value, int maximum, const QString &label)
{
    if (m_callback) {
        // processEvents lets the window repaint its own bar and receive its cancel clicks between
        // calls of the work loop.
        m_callback(value, maximum, label);
        QCoreApplication::processEvents();
        return;
    }
    // In stderr mode with no callback installed, progress is dropped.
    if (boxesToStderr())
        return;
    // The dialog is created once and reused. Turning autoClose and autoReset off keeps it open,
    // with its cancel state, when value reaches maximum; it stays until finishProgress deletes it.
    if (!m_dialog) {
        m_dialog = new QProgressDialog(m_parent);
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setCancelButtonText(QStringLiteral("Cancelar"));
        m_dialog->setMinimumDuration(0);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumWidth(360);
    }
    // An empty label keeps the previous text, so a caller can set the label once and afterwards
    // pass only numbers.
    if (!label.isEmpty())
        m_dialog->setLabelText(displayText(label));
    m_dialog->setMaximum(maximum);
    m_dialog->setValue(value);
    m_dialog->show();
    QCoreApplication::processEvents();
}

bool WidgetInteraction::cancelled()
{
    // Processing pending events first lets a click on Cancelar reach the dialog before wasCanceled
    // is read.
    if (m_dialog && m_dialog->isVisible())
        QCoreApplication::processEvents();
    return m_cancelRequested || (m_dialog && m_dialog->wasCanceled());
}

void WidgetInteraction::finishProgress()
{
    delete m_dialog.data();
    // Deleting the dialog nulls m_dialog, so the next progress call builds a fresh dialog with no
    // cancel state.
    m_cancelRequested = false;
}
