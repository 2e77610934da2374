/*
 * Builds the dialog that asks for a chart system, a date period and an optional revenue/expense
 * link, and previews the ledger of that system. The constructor stacks the three boxes, which
 * share one FieldNavigation. request() reads their current values into a LedgerSystemRequest.
 * btnokClick pairs that request with the link's lines and hands both to ReportPreview, which
 * builds the book from the database.
 */
#include "reports/ui/TFrmrazaoSistema.h"

#include "reports/LedgerBook.h"
#include "reports/ui/FieldNavigation.h"
#include "reports/ui/LinkBox.h"
#include "reports/ui/PeriodBox.h"
#include "reports/ui/ReportFields.h"
#include "reports/ui/ReportPreview.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

TFrmrazaoSistema::TFrmrazaoSistema(Database &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("FrmrazaoSistema"));
    setWindowTitle(QStringLiteral("Impressão por Sistema"));
    auto *nav = new FieldNavigation(this);

    auto *systemBox = new QGroupBox(QStringLiteral("ESCOLHA O PLANO"), this);
    systemBox->setObjectName(QStringLiteral("gbPlano"));
    m_system = new QComboBox(systemBox);
    m_system->setObjectName(QStringLiteral("cbSistema"));
    m_system->addItems({QStringLiteral("1 - Orçamentário"), QStringLiteral("2 - Financeiro"), QStringLiteral("3 - Patrimonial"),
                        QStringLiteral("4 - Econômico")});
    // No system starts selected: the index is -1, so request() gives system 0 until the user picks
    // one.
    m_system->setCurrentIndex(-1);
    m_system->setMinimumWidth(220);
    nav->watch(m_system);
    auto *systemRow = new QHBoxLayout(systemBox);
    systemRow->addWidget(m_system);
    systemRow->addStretch();

    m_period = new PeriodBox(QStringLiteral("ESCOLHA O PERIODO"), PeriodBox::Kind::Dates, QStringLiteral("Periodo"), nav, this);
    m_link = new LinkBox(db, QStringLiteral("OPCIONAL - Vinc Receita/Despesa"), true, nav, this);

    QPushButton *ok = ReportFields::stack(this, {systemBox, m_period, m_link});

    connect(ok, &QPushButton::clicked, this, &TFrmrazaoSistema::btnokClick);
}

LedgerSystemRequest TFrmrazaoSistema::request() const
{
    LedgerSystemRequest r;
    r.system = m_system->currentIndex() + 1;
    r.dateFrom = m_period->fromText();
    r.dateTo = m_period->toText();
    r.group = m_link->group();
    r.code = m_link->code();
    return r;
}

void TFrmrazaoSistema::btnokClick()
{
    const LedgerSystemRequest r = request();
    // The link lines carry the chosen group and code with their names, so the book can print what
    // the filter was.
    const LinkLines links = LinkLines::forTyped(r.group, r.code, m_link->groupName(), m_link->codeName());
    // The book is built inside the lambda, so LedgerBook::make runs only when ReportPreview::run
    // calls it.
    ReportPreview::run(this, [&] { return LedgerBook::make(m_db, r, links); });
}
