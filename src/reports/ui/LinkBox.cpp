/*
 * A group box where a link group and code are typed. Leaving either field looks up its name
 * through LinkNames and shows it in the label beside the field. An unknown value brings a warning
 * and then the link search dialog. search() fills all four fields from the chosen link and gives
 * focus back to the group field. m_busy keeps the two leave handlers from running again while the
 * message box or the search dialog takes focus. m_clearWhenEmpty decides whether emptying a field
 * also clears its name.
 */
#include "reports/ui/LinkBox.h"

#include "data/ui/WidgetInteraction.h"
#include "master/ui/TFrmPesquisaVinculo.h"
#include "reports/LinkNames.h"
#include "reports/ui/FieldNavigation.h"
#include "reports/ui/ReportFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QToolButton>

LinkBox::LinkBox(Database &db, const QString &title, bool clearWhenEmpty, FieldNavigation *navigation, QWidget *parent)
    : QGroupBox(title, parent), m_db(db), m_clearWhenEmpty(clearWhenEmpty)
{
    setObjectName(QStringLiteral("gbVinculo"));
    m_group = ReportFields::text(QStringLiteral("edVINGRUPO"), 3, this);
    m_code = ReportFields::text(QStringLiteral("edVINCODIGO"), 3, this);
    m_search = new QToolButton(this);
    m_search->setObjectName(QStringLiteral("btnVinculo"));
    m_search->setText(QStringLiteral("..."));
    m_search->setToolTip(QStringLiteral("Consulta tabela de Vinculos"));
    m_groupName = new QLabel(this);
    m_groupName->setObjectName(QStringLiteral("lbVINGRUPONOME"));
    m_codeName = new QLabel(this);
    m_codeName->setObjectName(QStringLiteral("lbVINCODIGONOME"));
    for (QLabel *l : {m_groupName, m_codeName}) {
        l->setMinimumWidth(260);
        l->setStyleSheet(QStringLiteral("color: #000080;"));
    }

    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Grupo"), this), 0, 0);
    grid->addWidget(m_group, 0, 1);
    grid->addWidget(m_search, 0, 2);
    grid->addWidget(m_groupName, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Codigo"), this), 1, 0);
    grid->addWidget(m_code, 1, 1);
    grid->addWidget(m_codeName, 1, 3);
    grid->setColumnStretch(3, 1);

    navigation->watch(m_group);
    navigation->watch(m_code);
    connect(m_group, &QLineEdit::editingFinished, this, &LinkBox::groupLeft);
    connect(m_code, &QLineEdit::editingFinished, this, &LinkBox::codeLeft);
    connect(m_search, &QToolButton::clicked, this, &LinkBox::search);
}

QString LinkBox::group() const { return m_group->text(); }
QString LinkBox::code() const { return m_code->text(); }
QString LinkBox::groupName() const { return m_groupName->text(); }
QString LinkBox::codeName() const { return m_codeName->text(); }

void LinkBox::message(const QString &text)
{
    QMessageBox::warning(this, LinkNames::caption(), text);
}

void LinkBox::groupLeft()
{
    if (m_busy)
        return;
    // The rollback sets m_busy for this call and restores it on every return, including the early
    // ones.
    const QScopedValueRollback guard(m_busy, true);
    const QString group = m_group->text();
    // An empty group is never looked up. Its name is cleared only when m_clearWhenEmpty is set;
    // otherwise the old name stays.
    if (group.isEmpty()) {
        if (m_clearWhenEmpty)
            m_groupName->clear();
        return;
    }
    if (const auto name = LinkNames::groupName(m_db, group)) {
        m_groupName->setText(*name);
        return;
    }
    message(LinkNames::missingGroupMessage(group));
    m_groupName->clear();
    // When m_clearWhenEmpty is false, an unknown group also clears the code's name. When it is
    // true, the code's name is left as it was.
    if (!m_clearWhenEmpty)
        m_codeName->clear();
    search();
}

void LinkBox::codeLeft()
{
    if (m_busy)
        return;
    const QScopedValueRollback guard(m_busy, true);
    const QString code = m_code->text();
    if (code.isEmpty()) {
        if (m_clearWhenEmpty)
            m_codeName->clear();
        return;
    }
    // The code is looked up together with the current group text, so the same code can give
    // another name, or none, under a different group.
    if (const auto name = LinkNames::codeName(m_db, m_group->text(), code)) {
        m_codeName->setText(*name);
        return;
    }
    message(LinkNames::missingCodeMessage(m_group->text(), code));
    m_codeName->clear();
    search();
}

void LinkBox::search()
{
    WidgetInteraction ui(window());
    // When nothing is picked, all four fields keep what they held, but focus still returns to the
    // group field.
    if (const auto link = TFrmPesquisaVinculo::pick(m_db, ui, window())) {
        m_group->setText(link->vingrupo);
        m_code->setText(link->vincodigo);
        m_groupName->setText(link->vingruponome);
        m_codeName->setText(link->vincodigonome);
    }
    m_group->setFocus();
}
