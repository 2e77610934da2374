/*
 * Factories for the dialogs' input fields and for their Ok/Cancela frame. Each field gets a fixed
 * width: the current font's width of one character more than its length, plus 16 pixels. For
 * example, a 6-digit field is sized for seven zeros.
 */
#include "reports/ui/ReportFields.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ReportFields {

QLineEdit *date(const QString &objectName, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    // The mask lets only digits in, and unfilled places show as '_'.
    e->setInputMask(QStringLiteral("00/00/0000;_"));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    return e;
}

QLineEdit *digits(const QString &objectName, int length, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setMaxLength(length);
    // The pattern accepts any mix of digits and commas, including an empty text. The length limit
    // comes only from setMaxLength.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), e));
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(length + 1, u'0')) + 16);
    return e;
}

QLineEdit *text(const QString &objectName, int length, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setMaxLength(length);
    // 'W' is used as a wide character, so the field fits its longest text.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(length + 1, u'W')) + 16);
    return e;
}

QPushButton *stack(QDialog *dialog, std::initializer_list<QWidget *> boxes, std::initializer_list<QPushButton *> extraButtons)
{
    auto *ok = new QPushButton(QStringLiteral("Ok"), dialog);
    ok->setObjectName(QStringLiteral("btnok"));
    // autoDefault is off on every button, so pressing Enter in a field does not click one.
    ok->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("Cancela"), dialog);
    cancel->setObjectName(QStringLiteral("btncancel"));
    cancel->setAutoDefault(false);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *extra : extraButtons) {
        extra->setAutoDefault(false);
        buttons->addWidget(extra);
    }
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(dialog);
    for (QWidget *box : boxes)
        layout->addWidget(box);
    layout->addLayout(buttons);
    // SetFixedSize holds the dialog at its layout's size hint. It cannot be resized by hand, and
    // it resizes when a box is shown or hidden.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return ok;
}

} // namespace ReportFields
