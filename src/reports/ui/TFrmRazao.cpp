/*
 * A dialog that collects a ledger request: an account code with its title, a period and a link
 * scope. Ok builds the ledger book and opens its preview. m_current holds the last account found
 * in the chart. It is set by a valid typed code, by a pick in the search dialog or, failing both,
 * by the chart's first account, and searchAccount writes it back into the field. accountLeft is
 * guarded by m_busy because its message and the search dialog take focus from the field.
 */
#include "reports/ui/TFrmRazao.h"

#include "data/ChartOfAccounts.h"
#include "data/ui/WidgetInteraction.h"
#include "master/ui/Tfrmlocalizabalco.h"
#include "reports/LedgerAccount.h"
#include "reports/LedgerBook.h"
#include "reports/ui/FieldNavigation.h"
#include "reports/ui/PeriodBox.h"
#include "reports/ui/ReportFields.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ScopeBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>

TFrmRazao::TFrmRazao(Database &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("FrmRazao"));
    setWindowTitle(QStringLiteral("Impressão da Razão Patrimonial"));
    auto *nav = new FieldNavigation(this);

    auto *accountBox = new QGroupBox(QStringLiteral("COD. PLANO"), this);
    accountBox->setObjectName(QStringLiteral("gbConta"));
    m_account = ReportFields::digits(QStringLiteral("edBALCO"), 6, accountBox);
    nav->watch(m_account);
    m_accountSearch = new QToolButton(accountBox);
    m_accountSearch->setObjectName(QStringLiteral("btnConta"));
    m_accountSearch->setText(QStringLiteral("..."));
    m_accountSearch->setToolTip(QStringLiteral("Consulta tabela de Codigos Patrimoniais"));
    m_title = new QLabel(accountBox);
    m_title->setObjectName(QStringLiteral("lbTITCO"));
    m_title->setMinimumWidth(300);
    m_title->setStyleSheet(QStringLiteral("color: #000080;"));
    auto *accountRow = new QHBoxLayout(accountBox);
    accountRow->addWidget(m_account);
    accountRow->addWidget(m_accountSearch);
    accountRow->addWidget(m_title, 1);

    m_period = new PeriodBox(QStringLiteral("ESCOLHA O PERIODO"), PeriodBox::Kind::Dates, QStringLiteral("Periodo"), nav, this);

    m_scope = new ScopeBox(db, nav, this);

    QPushButton *ok = ReportFields::stack(this, {accountBox, m_period, m_scope});

    connect(m_account, &QLineEdit::editingFinished, this, &TFrmRazao::accountLeft);
    connect(m_accountSearch, &QToolButton::clicked, this, &TFrmRazao::searchAccount);
    connect(ok, &QPushButton::clicked, this, &TFrmRazao::btnokClick);
}

LedgerRequest TFrmRazao::request() const
{
    // The texts are copied as typed. Errors raised while the book is built are shown by
    // ReportPreview::run.
    LedgerRequest r;
    r.account = m_account->text();
    r.dateFrom = m_period->fromText();
    r.dateTo = m_period->toText();
    const LinkScope scope = m_scope->scope();
    r.filter = scope.filter;
    r.group = scope.group;
    r.code = scope.code;
    return r;
}

void TFrmRazao::accountLeft()
{
    if (m_busy)
        return;
    const QScopedValueRollback guard(m_busy, true);
    const QString code = m_account->text();
    if (code.isEmpty())
        return;
    // An unknown code gives no title. A known code is stored in m_current even when it is a title
    // account.
    const auto title = LedgerAccount::title(m_db, code);
    if (title) {
        m_title->setText(*title);
        m_current = LedgerAccount::Account{code, *title};
    }
    // Both an unknown code and a title account open the search. The title account keeps its name
    // shown and gets a message first, while an unknown code's label is cleared.
    if (!title || ChartOfAccounts::isTitle(code)) {
        if (title)
            WidgetInteraction(this).message(LedgerAccount::titleAccountMessage(), {}, Interaction::Icon::None);
        else
            m_title->clear();
        searchAccount();
    }
}

void TFrmRazao::searchAccount()
{
    WidgetInteraction ui(this);
    // A pick replaces m_current. A cancel keeps m_current, or falls back to the chart's first
    // account when there is none yet.
    if (const auto chosen = Tfrmlocalizabalco::pick(m_db, ui, this))
        m_current = LedgerAccount::Account{chosen->balco, chosen->titco};
    else if (!m_current)
        m_current = LedgerAccount::first(m_db);
    // Chosen or not, the field shows the account the chart stands on.
    if (m_current) {
        m_account->setText(m_current->balco);
        m_title->setText(m_current->titco);
    }
    m_account->setFocus();
}

void TFrmRazao::btnokClick()
{
    const LedgerRequest r = request();
    const LinkLines links = m_scope->links();
    // The lambda captures r and links by reference. run() keeps it only as the rebuild of a
    // preview that closes before run() returns, so both still exist while it is used.
    ReportPreview::run(this, [&] { return LedgerBook::make(m_db, r, links); });
}
