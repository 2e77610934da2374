/*
 * Implements the entry editor dialog as a form whose values pass to and from an EntryEditor, which
 * holds the rules and the checks. The dialog filters the events of every field. When the focus
 * leaves a field, its text goes to the matching EntryEditor call, and the outcome sets labels,
 * amounts and a Next step that can open a look-up. Enter and the arrow keys move between fields,
 * and the amount fields drop keys that amountKey refuses. "Ok" asks EntryEditor for a refusal and
 * otherwise writes and accepts; cancelling or closing cancels the edit on the journal. m_inLookUp
 * and m_closing suppress focus-out handling while a look-up, the Ok check or the closing moves the
 * focus.
 */
#include "maintenance/ui/Tfrmmanu.h"

#include "data/Interaction.h"
#include "data/JournalStore.h"
#include "maintenance/ui/WindowParts.h"
#include "master/AmountKeys.h"
#include "master/ui/Tfrmlocalizabalco.h"
#include "master/ui/Tfrmpesq.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The same format shows and parses dates. A text that does not match it, such as the blank mask,
// parses to an invalid QDate.
const QString DateFormat = QStringLiteral("dd/MM/yyyy");

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QDate dateOf(const QLineEdit *edit)
{
    return QDate::fromString(edit->text(), DateFormat);
}

// The stretch at the end keeps the widgets of a row packed to the left.
QHBoxLayout *line(std::initializer_list<QWidget *> widgets)
{
    auto *l = new QHBoxLayout;
    for (QWidget *w : widgets)
        l->addWidget(w);
    l->addStretch();
    return l;
}

} // namespace

// Delegates with the manual-entry rules and the default heading.
Tfrmmanu::Tfrmmanu(Database &db, Interaction &ui, JournalStore *journal, EntryEditor::Mode mode, JournalRow row,
                   QWidget *parent)
    : Tfrmmanu(db, ui, journal, mode, std::move(row), EntryEditor::Rules::manual(), QStringLiteral("Manutenção de Registro"),
               parent)
{
}

// When no journal is passed, the dialog owns one built on db. m_journal refers to whichever
// journal is in use, so a journal that is passed in must outlive the dialog.
Tfrmmanu::Tfrmmanu(Database &db, Interaction &ui, JournalStore *journal, EntryEditor::Mode mode, JournalRow row,
                   EntryEditor::Rules rules, const QString &headingText, QWidget *parent)
    : QDialog(parent), m_db(db), m_ui(ui), m_ownJournal(journal ? nullptr : std::make_unique<JournalStore>(db)),
      m_journal(journal ? *journal : *m_ownJournal), m_editor(db, ui, mode, std::move(row), std::move(rules))
{
    setObjectName(QStringLiteral("frmmanu"));
    setWindowTitle(QStringLiteral("MANUTENÇÃO"));
    setModal(true);

    auto *heading = new QLabel(headingText, this);
    heading->setObjectName(QStringLiteral("lbltitulo"));
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 4);
    heading->setFont(big);

    // Each field made by field() has this dialog as its event filter, which gives it focus-out
    // handling and Enter navigation.
    m_seq = field(QStringLiteral("edSEQ"), 90);
    m_vingrupo = field(QStringLiteral("edVINGRUPO"), 50);
    m_vingrupo->setMaxLength(3);
    m_vincodigo = field(QStringLiteral("edVINCODIGO"), 50);
    m_vincodigo->setMaxLength(3);
    m_balco = field(QStringLiteral("edBALCO"), 80);
    m_balco->setMaxLength(6);
    // The account code accepts at most six digits and nothing else; an empty field is also
    // accepted.
    m_balco->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), m_balco));
    m_datae = field(QStringLiteral("edDATAE"), 90);
    m_datae->setInputMask(QStringLiteral("99/99/9999;_"));
    // A fixed date is shown, never typed.
    m_datae->setReadOnly(m_editor.rules().fixedDate.has_value());
    m_debit = field(QStringLiteral("edDEBIT"), 120);
    m_credit = field(QStringLiteral("edCREDI"), 120);
    m_histo = field(QStringLiteral("edHISTO"), 60);
    // The history code accepts at most nine digits.
    m_histo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), m_histo));
    m_discri = new QPlainTextEdit(this);
    m_discri->setObjectName(QStringLiteral("edDISCRI"));
    m_discri->setFixedHeight(70);
    // The description is filtered too, so Enter moves to the next field instead of adding a line.
    m_discri->installEventFilter(this);

    m_grupoName = new QLabel(this);
    m_grupoName->setObjectName(QStringLiteral("lblgrupo"));
    m_codigoName = new QLabel(this);
    m_codigoName->setObjectName(QStringLiteral("lblcodigo"));
    // The account label starts at the no-account text until a lookup fills it.
    m_contaLabel = new QLabel(EntryEditor::noAccountLabel(), this);
    m_contaLabel->setObjectName(QStringLiteral("lblconta"));
    for (QLabel *l : {m_grupoName, m_codigoName, m_contaLabel})
        l->setMinimumWidth(260);

    QToolButton *vinculo = WindowParts::lookUpButton(QStringLiteral("btnvinculo"), QStringLiteral("Consulta tabela de Vinculos"), this);
    QToolButton *conta = WindowParts::lookUpButton(QStringLiteral("btnconta"), QStringLiteral("Consulta tabela de Codigos Patrimoniais"), this);
    QToolButton *historico = WindowParts::lookUpButton(QStringLiteral("btnhistorico"), QStringLiteral("Consulta tabela de Histórico Padrão"), this);
    connect(vinculo, &QToolButton::clicked, this, [this] { btnvinculoClick(); });
    connect(conta, &QToolButton::clicked, this, [this] { btncontaClick(); });
    connect(historico, &QToolButton::clicked, this, [this] { btnhistoricoClick(); });

    auto *link = new QGroupBox(QStringLiteral("Vinc Receita/Despesa"), this);
    auto *linkForm = new QFormLayout(link);
    linkForm->addRow(QStringLiteral("Grupo"), line({m_vingrupo, vinculo, m_grupoName}));
    linkForm->addRow(QStringLiteral("Codigo"), line({m_vincodigo, m_codigoName}));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nº Registro"), m_seq);
    form->addRow(link);
    form->addRow(QStringLiteral("Cod. Patrim"), line({m_balco, conta, m_contaLabel}));
    form->addRow(QStringLiteral("Data Lançamento"), m_datae);
    form->addRow(QStringLiteral("Débito"), m_debit);
    form->addRow(QStringLiteral("Crédito"), m_credit);
    form->addRow(QStringLiteral("Historico"), line({m_histo, historico}));
    form->addRow(QStringLiteral("Discr"), m_discri);

    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("btnok"));
    auto *cancel = new QPushButton(QStringLiteral("Cancela"), this);
    cancel->setObjectName(QStringLiteral("btncancel"));
    // No button becomes the default on focus, so Enter in a field is handled by eventFilter as a
    // move to the next field rather than as a click on a button.
    for (QPushButton *b : {ok, cancel})
        b->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { btnokClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { btncancelClick(); });

    setMinimumWidth(600);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addLayout(line({ok, cancel}));
    // fill runs after every field exists, since it writes into all of them.
    fill();
}

Tfrmmanu::~Tfrmmanu() = default;

QLineEdit *Tfrmmanu::field(const QString &objectName, int width)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(objectName);
    e->setFixedWidth(width);
    e->installEventFilter(this);
    return e;
}

void Tfrmmanu::fill()
{
    const EntryEditor::Input in = m_editor.input();
    m_seq->setText(in.seq);
    m_vingrupo->setText(in.vingrupo);
    m_vincodigo->setText(in.vincodigo);
    m_balco->setText(in.balco);
    // An invalid date leaves the field empty, so the mask shows its blanks.
    m_datae->setText(in.datae.isValid() ? in.datae.toString(DateFormat) : QString());
    m_debit->setText(in.debit);
    m_credit->setText(in.credit);
    m_histo->setText(in.histo);
    m_discri->setPlainText(in.discri);
}

EntryEditor::Input Tfrmmanu::input() const
{
    // The braces fill Input in its member order, so this list must follow the order of Input's
    // members.
    return {m_seq->text(),   m_vingrupo->text(), m_vincodigo->text(), m_balco->text(),        dateOf(m_datae),
            m_debit->text(), m_credit->text(),   m_histo->text(),     m_discri->toPlainText()};
}

void Tfrmmanu::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus is set after the base show, when the widgets can take it.
    focusOnShow();
}

void Tfrmmanu::focusOnShow()
{
    if (m_editor.mode() == EntryEditor::Mode::Alteracao) {
        // The account is looked up as if the user had passed through its field:
        // a title or unknown account says so and offers the look-up, once the
        // dialog is on screen.
        m_discri->setFocus();
        // An entry without an account skips the look-up.
        if (!m_balco->text().isEmpty()) {
            const auto outcome = m_editor.accountLeft(m_balco->text());
            m_contaLabel->setText(outcome.label);
            QMetaObject::invokeMethod(this, [this, next = outcome.next] { follow(next); }, Qt::QueuedConnection);
        }
    } else {
        // A new entry starts at the sequence number.
        m_seq->setFocus();
    }
}

void Tfrmmanu::follow(EntryEditor::Next next)
{
    // Stay does nothing. ClearAccount resets both the account code and its label and sends the
    // user back to that field.
    switch (next) {
    case EntryEditor::Next::OpenAccountLookup:
        btncontaClick();
        break;
    case EntryEditor::Next::ClearAccount:
        m_balco->clear();
        m_contaLabel->setText(EntryEditor::noAccountLabel());
        m_balco->setFocus();
        break;
    case EntryEditor::Next::OpenHistoryLookup:
        btnhistoricoClick();
        break;
    case EntryEditor::Next::OpenLinkLookup:
        btnvinculoClick();
        break;
    case EntryEditor::Next::Stay:
        break;
    }
}

void Tfrmmanu::applyAmounts(const EntryEditor::AmountFields &amounts)
{
    m_debit->setText(amounts.debit);
    m_credit->setText(amounts.credit);
    // The editor decides which side stays enabled, so the user can type only the amount it allows.
    m_debit->setEnabled(amounts.debitEnabled);
    m_credit->setEnabled(amounts.creditEnabled);
}

void Tfrmmanu::fieldLeft(QWidget *w)
{
    // The rule decides whether debitLeft and creditLeft read an empty amount as zero.
    const bool zero = m_editor.rules().emptyAmountIsZero;
    // A blank account is not looked up. The check uses the trimmed text, but the untrimmed text is
    // what gets sent.
    if (w == m_balco && !m_balco->text().trimmed().isEmpty()) {
        const auto outcome = m_editor.accountLeft(m_balco->text());
        m_contaLabel->setText(outcome.label);
        follow(outcome.next);
        // The accountFound hook runs only with a non-empty nature, and after follow, so it can
        // override the focus that follow set.
        if (!outcome.nature.isEmpty())
            accountFound(outcome.nature);
    } else if (w == m_debit) {
        applyAmounts(EntryEditor::debitLeft(m_debit->text(), m_credit->text(), zero));
        if (EntryEditor::amountFilled(m_debit->text()))
            amountFilled(m_debit);
    } else if (w == m_credit) {
        applyAmounts(EntryEditor::creditLeft(m_debit->text(), m_credit->text(), zero));
        if (EntryEditor::amountFilled(m_credit->text()))
            amountFilled(m_credit);
    } else if (w == m_datae && dateOf(m_datae).isValid()) {
        // Only a date that parses is passed to dateLeft, and the field is rewritten with the date
        // dateLeft returns.
        m_datae->setText(EntryEditor::dateLeft(dateOf(m_datae)).toString(DateFormat));
    } else if (w == m_histo && !m_histo->text().trimmed().isEmpty()) {
        const auto outcome = m_editor.historyLeft(m_histo->text());
        if (outcome.discri)
            m_discri->setPlainText(*outcome.discri);
        follow(outcome.next);
    } else if (w == m_vingrupo && !m_vingrupo->text().isEmpty()) {
        const auto outcome = m_editor.groupLeft(m_vingrupo->text());
        m_grupoName->setText(outcome.name);
        follow(outcome.next);
    } else if (w == m_vincodigo && !m_vincodigo->text().isEmpty()) {
        // The link code is checked together with the group text, since a code is only looked up
        // within its group.
        const auto outcome = m_editor.codeLeft(m_vingrupo->text(), m_vincodigo->text());
        m_codigoName->setText(outcome.name);
        follow(outcome.next);
    }
}

void Tfrmmanu::btncontaClick()
{
    // While the modal pick is open, the focus leaving m_balco must not run fieldLeft and start a
    // second look-up. The flag blocks that.
    m_inLookUp = true;
    const auto account = Tfrmlocalizabalco::pick(m_db, m_ui, this, {QStringLiteral("3"), QStringLiteral("25"), QStringLiteral("26")});
    m_inLookUp = false;
    if (account) {
        m_balco->setText(account->balco);
        m_contaLabel->setText(m_editor.accountChosen(*account));
    }
    // The focus returns to the account field even when the pick is cancelled.
    m_balco->setFocus();
}

void Tfrmmanu::btnhistoricoClick()
{
    m_inLookUp = true;
    const auto history = Tfrmpesq::pick(m_db, m_ui, this);
    m_inLookUp = false;
    if (history) {
        // The chosen history goes through historyLeft, and the code is written into the field only
        // when a description comes back. The outcome's next step is not followed here.
        const auto outcome = m_editor.historyLeft(QString::number(history->histo));
        if (outcome.discri) {
            m_histo->setText(QString::number(history->histo));
            m_discri->setPlainText(*outcome.discri);
        }
    }
    // The history field may be disabled, and then it is not given the focus.
    if (m_histo->isEnabled())
        m_histo->setFocus();
}

void Tfrmmanu::btnvinculoClick()
{
    m_inLookUp = true;
    // pickLink fills the group, the code and both name labels by itself.
    WindowParts::pickLink(m_db, m_ui, this, {m_vingrupo, m_vincodigo, m_grupoName, m_codigoName});
    m_inLookUp = false;
}

void Tfrmmanu::btnokClick()
{
    // The check may show messages that take the focus, so field handling is blocked for its
    // duration.
    m_inLookUp = true;
    const auto refusal = m_editor.ok(input());
    m_inLookUp = false;
    if (refusal) {
        // A refusal that points at another field leaves the focus where it is.
        if (refusal->focus == EntryEditor::Field::Account)
            m_balco->setFocus();
        else if (refusal->focus == EntryEditor::Field::Date)
            m_datae->setFocus();
        return;
    }
    // m_closing is never cleared: from here on the dialog is closing, and focus changes caused by
    // the write or the close must not start field checks.
    m_closing = true;
    write();
    QDialog::accept();
}

void Tfrmmanu::write()
{
    // By default the entry is saved into the journal in use.
    m_editor.save(m_journal);
}

bool Tfrmmanu::amountKey(QWidget *, QChar typed) const
{
    // A key is allowed only when AmountKeys::entry maps it to something.
    return AmountKeys::entry(typed).has_value();
}

void Tfrmmanu::btncancelClick()
{
    reject();
}

void Tfrmmanu::reject()
{
    // Closing the window drops the edit as "Cancela" does, rather than leaving a
    // half-typed entry to be written by the next change of the journal.
    EntryEditor::cancel(m_journal);
    // m_closing is set before the base reject, so the focus-out caused by closing runs no field
    // check.
    m_closing = true;
    QDialog::reject();
}

bool Tfrmmanu::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    // Events of objects that are not widgets go to the base filter.
    if (!w)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Losing the focus to another window or to a popup does not count as leaving the field.
        // false is returned so the widget still receives the focus-out.
        if (!m_inLookUp && !m_closing && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            fieldLeft(w);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Enter and Down move forward, Up moves back, and the key is consumed so the field never sees
    // it.
    if (isEnter(key->key()) || key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) {
        focusNextPrevChild(key->key() != Qt::Key_Up);
        return true;
    }
    // m_seq is treated as an amount field, so its keys go through amountKey as well.
    const bool amount = w == m_seq || w == m_debit || w == m_credit;
    // Only printable text is checked, so keys such as Backspace always pass. Returning true
    // discards the key.
    if (amount && !key->text().isEmpty() && key->text().front().isPrint())
        return !amountKey(w, key->text().front());
    return false;
}
