#include "reports/ui/TfrmBalancete.h"

#include "data/DbError.h"
#include "reports/ReportInputError.h"
#include "reports/TrialBalanceBook.h"
#include "reports/ui/FieldNavigation.h"
#include "reports/ui/PeriodBox.h"
#include "reports/ui/ReportFields.h"
#include "reports/ui/ReportPreview.h"
#include "reports/ui/ScopeBox.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

TfrmBalancete::TfrmBalancete(Database &db, const QDate &today, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("FrmBalancete"));
    setWindowTitle(QStringLiteral("Balancete de Verificação"));
    auto *nav = new FieldNavigation(this);

    m_period = new PeriodBox(QStringLiteral("PERÍODO"), PeriodBox::Kind::Dates, QStringLiteral("Periodo"), nav, this);
    // The period's two texts come from TrialBalanceRequest::currentMonth, so their format is the
    // one it gives, not one built here.
    const TrialBalanceRequest month = TrialBalanceRequest::currentMonth(today);
    m_period->from()->setText(month.dateFrom);
    m_period->to()->setText(month.dateTo);

    auto *systemBox = new QGroupBox(QStringLiteral("SISTEMA"), this);
    systemBox->setObjectName(QStringLiteral("gbSistema"));
    m_system = new QComboBox(systemBox);
    m_system->setObjectName(QStringLiteral("cbSistema"));
    m_system->addItems({QStringLiteral("Todos"), QStringLiteral("1 - Orçamentário"), QStringLiteral("2 - Financeiro"),
                        QStringLiteral("3 - Patrimonial"), QStringLiteral("4 - Econômico")});
    m_system->setMinimumWidth(220);
    nav->watch(m_system);
    auto *systemRow = new QHBoxLayout(systemBox);
    systemRow->addWidget(m_system);
    systemRow->addStretch();

    m_scope = new ScopeBox(db, nav, this);

    auto *accountsBox = new QGroupBox(QStringLiteral("CONTAS"), this);
    accountsBox->setObjectName(QStringLiteral("gbContas"));
    m_moved = new QRadioButton(QStringLiteral("Com movimento"), accountsBox);
    m_moved->setObjectName(QStringLiteral("rbComMovimento"));
    // The two radio buttons share a parent and are auto-exclusive, so onlyMoved is false exactly
    // when "Todas" is chosen.
    m_moved->setChecked(true);
    m_all = new QRadioButton(QStringLiteral("Todas"), accountsBox);
    m_all->setObjectName(QStringLiteral("rbTodas"));
    auto *accountsRow = new QHBoxLayout(accountsBox);
    accountsRow->addWidget(m_moved);
    accountsRow->addWidget(m_all);
    accountsRow->addStretch();

    auto *csv = new QPushButton(QStringLiteral("Planilha..."), this);
    csv->setObjectName(QStringLiteral("btnPlanilha"));
    csv->setToolTip(QStringLiteral("Salva o balancete como planilha (CSV)"));
    // The spreadsheet button goes to the stack as an extra button beside OK; the returned OK
    // button is connected below.
    QPushButton *ok = ReportFields::stack(this, {m_period, systemBox, m_scope, accountsBox}, {csv});

    connect(ok, &QPushButton::clicked, this, &TfrmBalancete::btnokClick);
    connect(csv, &QPushButton::clicked, this, &TfrmBalancete::btnPlanilhaClick);
}

TrialBalanceRequest TfrmBalancete::request() const
{
    TrialBalanceRequest r;
    r.dateFrom = m_period->fromText();
    r.dateTo = m_period->toText();
    r.system = m_system->currentIndex(); // "Todos" is 0, then the systems 1 to 4
    r.scope = m_scope->scope();
    r.onlyMoved = m_moved->isChecked();
    return r;
}

void TfrmBalancete::btnokClick()
{
    const TrialBalanceRequest r = request();
    const LinkLines links = m_scope->links();
    // The links come from the scope box rather than from request() and are passed beside it to the
    // book.
    ReportPreview::run(this, [&] { return TrialBalanceBook::make(m_db, r, links); });
}

void TfrmBalancete::btnPlanilhaClick()
{
    QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar planilha"), QStringLiteral("balancete.csv"),
                                                QStringLiteral("Planilha CSV (*.csv)"));
    // Cancelling the file dialog gives an empty name, and nothing is read or written.
    if (name.isEmpty())
        return;
    // A name typed without the extension gets ".csv" appended; "BALANCETE.CSV" is kept as it is
    // because the test ignores case.
    if (!name.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        name += QStringLiteral(".csv");
    saveCsv(name);
}

bool TfrmBalancete::saveCsv(const QString &fileName)
{
    bool written = false;
    try {
        // The wait cursor is restored on each path out of the try. In each catch it is restored
        // before the message box opens, so the box does not show the busy cursor.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // request() is read again here, so the spreadsheet follows the dialog's fields as they are
        // when saving, just as the preview does.
        const TrialBalance balance = TrialBalance::read(m_db, request());
        // The balance is read and wrapped as a source here, without going through the preview.
        written = TrialBalanceBook::csv().writeFile(fileName, *TrialBalanceBook::source(balance));
        QApplication::restoreOverrideCursor();
    } catch (const ReportInputError &e) {
        QApplication::restoreOverrideCursor();
        QMessageBox::critical(this, QStringLiteral("Erro"), e.text());
        return false;
    } catch (const DbError &e) {
        QApplication::restoreOverrideCursor();
        QMessageBox::critical(this, QStringLiteral("Erro na Base de Dados"), e.driverText());
        return false;
    }
    // A write failure is reported after the cursor is back, outside the try, naming the chosen
    // file.
    if (!written)
        QMessageBox::critical(this, QStringLiteral("Erro"), QStringLiteral("Não é possível gravar o arquivo: ") + fileName);
    return written;
}
