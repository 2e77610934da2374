/*
 * Drives the program's entry, master, closing, print and search windows with bad numbers, dates
 * and texts, and checks each outcome against the database. Every test builds a fresh database
 * seeded with one entity's accounts, a history, an automatic-posting rule and a link group and
 * code. It opens a window on that database with a ScriptedInteraction that records what the window
 * says, fills fields by object name and clicks "Ok". It then compares the recorded messages with
 * the CONDIA, CONPLA or CONHIS rows. Print dialogs speak through modal boxes of their own, so
 * modalOf polls for those boxes and closes them.
 */
#include "Controls.h"
#include "SuiteRows.h"
#include "TestDatabase.h"
#include "data/JournalStore.h"
#include "data/Schema.h"
#include "data/ScriptedInteraction.h"
#include "data/TransactionGuard.h"
#include "maintenance/ui/TFRMAUTOMATICO.h"
#include "maintenance/ui/TFrmInicialManu.h"
#include "maintenance/ui/Tfrminicialmanual.h"
#include "maintenance/ui/Tfrmmanu.h"
#include "maintenance/ui/Tfrmmanutencao.h"
#include "master/ui/TFrmBalco.h"
#include "master/ui/Tfrmcadhist.h"
#include "master/ui/Tfrmlocalizabalco.h"
#include "master/ui/Tfrmlocalizacondia.h"
#include "master/ui/Tfrmpesq.h"
#include "reports/ui/TFrmRazao.h"
#include "reports/ui/TFrmrazaoSistema.h"
#include "reports/ui/TfrmBalancete.h"
#include "reports/ui/Tfrmrelatorio.h"
#include "yearend/ui/TFRMFINAL.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Bad input typed into the windows' fields: each case gets a clear message or
// is stored exactly (cut where the window cuts), never a crash and never part
// of a posting written. Texts outside ASCII are set, not typed: QTest's key
// clicks abort on them.
namespace {

// Holds a quote, semicolons and comment dashes; the accepted cases expect it stored character for
// character, so it must reach the database only as text.
const QString Quoted = QStringLiteral("D'ÁGUA; DROP TABLE CONDIA; --");
const QString Emoji = QStringLiteral("MÓVEIS ") + QString::fromUtf8("\xF0\x9F\x98\x80");
const QString Cjk = QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87");
// The part of the message expected whenever a text is refused because it cannot be stored; it is
// matched with contains(), so the full message may say more.
const char *const NotStorable = "fora do Windows-1252";

// The seeded rows are what the cases' base fields point to: account 332101 has an automatic rule
// for group 3321, and link group and code 001 exist, so only the field under test is ever wrong.
std::unique_ptr<Database> fresh()
{
    auto db = TestDatabase::fresh(QStringLiteral("badinput"));
    Schema::upgrade(*db);
    TransactionGuard tx(*db);
    SuiteRows(*db).entity(QStringLiteral("2008")).accounts({"111101", "211101", "311101", "321101", "332101"}).history(1, QStringLiteral("HISTORICO"));
    db->exec(QStringLiteral("INSERT INTO CONAUT (GRUPO, D_C, CONDI, BALCO, DISCRI) VALUES ('3321', 'D', '', '321101', 'Incorporação')"));
    db->exec(QStringLiteral("INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'PROPRIOS')"));
    db->exec(QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'GERAL')"));
    tx.commit();
    return db;
}

// A QPlainTextEdit of that name is preferred, with a fallback to a QLineEdit, so either kind of
// box can be filled by name; the text is set rather than typed so non-ASCII texts work.
void set(QWidget &w, const char *name, const QString &text)
{
    if (auto *plain = w.findChild<QPlainTextEdit *>(QLatin1String(name)))
        plain->setPlainText(text);
    else
        child<QLineEdit>(w, name)->setText(text);
}

// `where` is an SQL fragment whose ? placeholders are bound from `values`; the default "1=1"
// counts every journal row.
int rows(Database &db, const QString &where = QStringLiteral("1=1"), const QVariantList &values = {})
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONDIA WHERE ") + where, values).toInt();
}

// The text of the window `action` opens modally (a message box's text, or the
// window's class), closed as soon as it shows. Empty when nothing opened within
// three seconds.
QString modalOf(const std::function<void()> &action)
{
    QString seen;
    QElapsedTimer clock;
    clock.start();
    QTimer poll;
    // The poll must be running before action() is called: a modal exec() blocks inside action, and
    // only timer events keep running in its nested event loop.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            // With no modal after 3000 ms the poll stops and `seen` stays empty; stopping the poll
            // is what ends the wait loop below.
            if (clock.elapsed() > 3000)
                poll.stop();
            return;
        }
        poll.stop();
        // A message box gives its text, and any other modal gives its class name; this is how a
        // print case expects "ReportPreview" when the preview opens.
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            seen = box->text();
        else
            seen = QString::fromLatin1(modal->metaObject()->className());
        // A dialog is rejected so its exec() returns; any other modal widget is closed instead.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    });
    poll.start(20);
    action();
    // If action() returned without opening anything, this still waits up to three seconds before
    // giving back an empty string.
    while (poll.isActive())
        QTest::qWait(20);
    return seen;
}

// One typed case: the fields set, then what the window must say (a part of its
// message) or, when it says nothing, what it must have stored.
struct Case {
    const char *what;
    std::vector<std::pair<const char *, QString>> fields;
    // Null when the case must be accepted; otherwise it holds a part of the expected message.
    const char *says;
    QString stored; // DISCRI (or the title) as written, when accepted
};

QString said(const ScriptedInteraction &ui)
{
    // Every message the window gave, one per line, so a case's expected part is found whichever
    // message carries it.
    return ui.texts().join(u'\n');
}

// The journal's entry editors share their cases: the amounts, the date and the
// description.
std::vector<Case> entryCases(bool typedDate)
{
    // All cases of a window run on one database, so each case is checked against the row count
    // taken just before it.
    std::vector<Case> cases = {
        {"amount not a number", {{"edDEBIT", QStringLiteral("abc")}}, "não é um valor numérico válido", {}},
        {"amount out of range", {{"edDEBIT", QStringLiteral("99999999999999999999,00")}}, "não é um valor numérico válido", {}},
        // Refused texts first: the first entry of a system also writes its header.
        {"emoji", {{"edDISCRI", Emoji}}, NotStorable, {}},
        {"ideograms", {{"edDISCRI", Cjk}}, NotStorable, {}},
        {"quotes and semicolons", {{"edDISCRI", Quoted}}, nullptr, Quoted},
        {"longer than the column", {{"edDISCRI", Quoted + QString(200, u'X')}}, nullptr, (Quoted + QString(200, u'X')).left(180)},
    };
    // Only editors with a typed date field get this message; manualPostings adds its own 31/02
    // case, because that window answers with a parse message.
    if (typedDate)
        cases.push_back({"31/02", {{"edDATAE", QStringLiteral("31/02/2008")}}, "Entre com Data do lançamento!!!", {}});
    return cases;
}

// The entry editors also check the account and the history on "Ok".
std::vector<Case> editorCases(bool typedDate)
{
    std::vector<Case> cases = entryCases(typedDate);
    // 399999 is not among the seeded accounts, so "Ok" must refuse it before anything is written.
    cases.push_back({"unknown account", {{"edBALCO", QStringLiteral("399999")}}, "Codigo não disponível para lançamento!", {}});
    cases.push_back({"unknown history", {{"edHISTO", QStringLiteral("999999999")}}, "Histórico não encontrado: 999999999", {}});
    return cases;
}

} // namespace

class BadInputWindowsTest : public QObject {
    Q_OBJECT

    // Runs every case on a fresh window over one database: a refusal leaves the
    // journal as it was and is said; an accepted case stores the text exactly.
    template <typename Open>
    void runEntryCases(const std::vector<Case> &cases, const std::vector<std::pair<const char *, QString>> &base, Open open)
    {
        // The last case in entryCases, Quoted plus 200 X, has 229 characters; 29 of them are
        // Quoted, so the expected text is Quoted followed by 151 X.
        auto db = fresh();
        for (const Case &c : cases) {
            // A new ScriptedInteraction for each case, so said() holds only this case's messages.
            ScriptedInteraction ui;
            const int before = rows(*db);
            {
                // The window lives in an inner scope, so it is destroyed before the database is
                // checked.
                auto window = open(*db, ui);
                window->show();
                // Base fields go first and the case's fields second, so a case replaces one valid
                // value with its bad one.
                for (const auto &[name, text] : base)
                    set(*window, name, text);
                for (const auto &[name, text] : c.fields)
                    set(*window, name, text);
                child<QPushButton>(*window, "btnok")->click();
            }
            const QString what = QString::fromUtf8(c.what) + QStringLiteral(": ") + said(ui);
            // Neither a refusal nor an accepted store may leave a transaction open.
            QVERIFY2(!db->inTransaction(), qPrintable(what));
            if (c.says) {
                QVERIFY2(said(ui).contains(QString::fromUtf8(c.says)), qPrintable(what));
                // An unchanged count shows that no part of the posting was written.
                QCOMPARE(rows(*db), before);
            } else {
                // An accepted case must produce no message at all, not even a warning.
                QVERIFY2(ui.said.isEmpty(), qPrintable(what));
                QVERIFY2(rows(*db, QStringLiteral("DISCRI=?"), {c.stored}) > 0, qPrintable(what));
                // The text must match exactly, and the count must grow, which proves a new row was
                // written.
                QVERIFY2(rows(*db) > before, qPrintable(what));
            }
        }
    }

private slots:
    void manualPostings()
    {
        auto cases = entryCases(false);
        cases.push_back({"31/02", {{"edDATAE", QStringLiteral("31/02/2008")}}, "'31/02/2008' não é uma data válida", {}});
        // The quote reaches the lookup as text, so the group is simply unknown.
        cases.push_back({"link group with a quote", {{"edVINGRUPO", QStringLiteral("';")}}, "Não existem esse grupo de vinculo", {}});
        cases.push_back({"link code unknown", {{"edVINCODIGO", QStringLiteral("9;9")}}, "Não existem vinculos iniciando com grupo", {}});
        runEntryCases(
            cases, {{"edBALCO", QStringLiteral("332101")}, {"edDATAE", QStringLiteral("10/02/2008")}, {"edDEBIT", QStringLiteral("10,00")}},
            [](Database &db, Interaction &ui) {
                auto w = std::make_unique<TFRMAUTOMATICO>(db, ui);
                // "btnincluir" puts the window into insertion before the fields are set.
                child<QPushButton>(*w, "btnincluir")->click();
                return w;
            });
    }

    void journalEntryEditor()
    {
        // The store outlives each lambda call, because the editor gets only a raw pointer to it.
        // Each case's open replaces it only after the previous window has been destroyed.
        std::unique_ptr<JournalStore> journal;
        runEntryCases(
            editorCases(true),
            {{"edBALCO", QStringLiteral("311101")}, {"edDATAE", QStringLiteral("31/03/2008")}, {"edDEBIT", QStringLiteral("10,00")}},
            [&journal](Database &db, Interaction &ui) {
                journal = std::make_unique<JournalStore>(db);
                journal->open();
                JournalRow row;
                // Link group and code 001 match the seeded rows.
                row.vingrupo = row.vincodigo = QStringLiteral("001");
                return std::make_unique<Tfrmmanu>(db, ui, journal.get(), EntryEditor::Mode::Inclusao, row);
            });
    }

    // A changed entry is one row: refused whole, the row as it was.
    void journalEntryChange()
    {
        auto db = fresh();
        // One journal row with SEQ 1 and DISCRI "ANTES"; each refused change must leave exactly "1
        // ANTES".
        db->exec(QStringLiteral("INSERT INTO CONDIA (SEQUENCIA, BALCO, DATAE, DEBIT, IE, IMP, SEQ, VINGRUPO, VINCODIGO, DISCRI) "
                                "VALUES (0, '311101', '03/31/2008', 10, 33, '100', 1, '001', '001', 'ANTES')"));
        struct Change {
            const char *what;
            const char *field;
            QString typed;
            const char *says;
        };
        const Change cases[] = {
            {"register number out of range", "edSEQ", QStringLiteral("99999999999"), "'99999999999' não é um número de registro válido."},
            {"emoji", "edDISCRI", Emoji, NotStorable},
        };
        for (const Change &c : cases) {
            ScriptedInteraction ui;
            // A new store is opened for each case, so the editor gets the row as it is now in the
            // database.
            JournalStore journal(*db);
            journal.open();
            // front() is the only journal row, edited in change mode.
            Tfrmmanu d(*db, ui, &journal, EntryEditor::Mode::Alteracao, journal.readAll().front());
            d.show();
            set(d, c.field, c.typed);
            child<QPushButton>(d, "btnok")->click();
            const QString what = QString::fromUtf8(c.what) + QStringLiteral(": ") + said(ui);
            QVERIFY2(said(ui).contains(QString::fromUtf8(c.says)), qPrintable(what));
            QCOMPARE(db->scalar(QStringLiteral("SELECT SEQ || ' ' || DISCRI FROM CONDIA")).toString(), QStringLiteral("1 ANTES"));
            QVERIFY2(!db->inTransaction(), qPrintable(what));
        }
    }

    void openingEntryEditor()
    {
        runEntryCases(
            editorCases(false), {{"edBALCO", QStringLiteral("311101")}, {"edDEBIT", QStringLiteral("10,00")}},
            [](Database &db, Interaction &ui) {
                JournalRow row;
                row.vingrupo = row.vincodigo = QStringLiteral("001");
                // Opening entries have no typed date, so editorCases(false) leaves out the 31/02
                // case, and no journal store is passed.
                return std::make_unique<TFrmInicialManu>(db, ui, nullptr, EntryEditor::Mode::Inclusao, row);
            });
    }

    // The chart's title and the history's text: kept exactly, cut to the
    // chart's 50 characters by the field, refused with the reason otherwise.
    void chartAndHistories()
    {
        auto db = fresh();
        struct Master {
            const char *what;
            QString text;
            const char *says;
            QString stored;
        };
        const Master titles[] = {
            {"quotes", Quoted, nullptr, Quoted},
            {"emoji", Emoji, NotStorable, {}},
            {"ideograms", Cjk, NotStorable, {}},
            {"longer than the column", QString(60, u'T'), nullptr, QString(50, u'T')},
        };
        // The code is pre-incremented, so the four titles go to new accounts 151102 to 151105.
        int code = 151101;
        for (const Master &c : titles) {
            ScriptedInteraction ui;
            TFrmBalco w(*db, ui);
            w.show();
            w.btnincluirClick();
            set(w, "edBALCO", QString::number(++code));
            set(w, "edTITCO", c.text);
            w.btnokClick();
            const QString what = QString::fromUtf8(c.what) + QStringLiteral(": ") + said(ui);
            // An invalid QVariant means no CONPLA row exists for the code.
            const QVariant title = db->scalar(QStringLiteral("SELECT TITCO FROM CONPLA WHERE BALCO=?"), {QString::number(code)});
            if (c.says) {
                QVERIFY2(said(ui).contains(QString::fromUtf8(c.says)), qPrintable(what));
                // Cancel ends the refused insertion before the window is destroyed.
                w.btncancelClick();
                QVERIFY2(!title.isValid(), qPrintable(what));
            } else {
                QVERIFY2(ui.said.isEmpty(), qPrintable(what));
                // Trimmed, so trailing blanks in the stored title do not count; the 60 T's must
                // come back as 50.
                QCOMPARE(title.toString().trimmed(), c.stored);
            }
            QVERIFY2(!db->inTransaction(), qPrintable(what));
        }

        // Unlike the chart's title, a history text that is too long is refused with the
        // 180-character limit, not cut.
        const Master texts[] = {
            {"quotes", Quoted, nullptr, Quoted},
            {"emoji", Emoji, NotStorable, {}},
            {"ideograms", Cjk, NotStorable, {}},
            {"longer than the column", QString(200, u'H'), "cabem 180 caracteres", {}},
        };
        for (const Master &c : texts) {
            ScriptedInteraction ui;
            Tfrmcadhist w(*db, ui);
            w.show();
            const int before = db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONHIS")).toInt();
            w.btnincluirClick();
            set(w, "edDISCRI", c.text);
            w.btnokClick();
            const QString what = QString::fromUtf8(c.what) + QStringLiteral(": ") + said(ui);
            if (c.says) {
                QVERIFY2(said(ui).contains(QString::fromUtf8(c.says)), qPrintable(what));
                w.btncancelClick();
                QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONHIS")).toInt(), before);
            } else {
                QVERIFY2(ui.said.isEmpty(), qPrintable(what));
                // Exactly one history row holds the text, so an accepted case did not write it
                // twice.
                QCOMPARE(db->scalar(QStringLiteral("SELECT COUNT(*) FROM CONHIS WHERE DISCRI=?"), {c.stored}).toInt(), 1);
            }
            QVERIFY2(!db->inTransaction(), qPrintable(what));
        }
    }

    void closingDate()
    {
        auto db = fresh();
        const int before = rows(*db);
        // Each of the impossible dates must get the same refusal, and CONDIA must keep its row
        // count.
        for (const char *typed : {"31/02/2008", "00/00/0000", "99/99/9999"}) {
            ScriptedInteraction ui;
            TFRMFINAL w(*db, ui);
            w.show();
            set(w, "Data", QString::fromLatin1(typed));
            child<QPushButton>(w, "btnok")->click();
            QVERIFY2(said(ui).contains(QStringLiteral("Data inválida! Verifique!")), typed);
            QCOMPARE(rows(*db), before);
        }
    }

    // The print dialogs tell a bad date, register number or link in a box of
    // their own instead of printing; quotes are only text (the preview opens).
    void printDialogs()
    {
        auto db = fresh();
        struct Print {
            const char *what;
            std::function<std::unique_ptr<QDialog>()> open;
            const char *field;
            QString typed;
            const char *says;
        };
        const QString badDate = QStringLiteral("31/02/2008");
        // Each case lists the dialog to open, the field, the typed text and the part expected in
        // the modal's text.
        const Print cases[] = {
            {"journal", [&] { return std::make_unique<Tfrmrelatorio>(*db, QStringLiteral("DIARIO")); }, "edPeriodoDe", badDate,
             "'31/02/2008' não é uma data válida"},
            {"journal by register", [&] { return std::make_unique<Tfrmrelatorio>(*db, QStringLiteral("RASCUNHO REGISTRO")); },
             "edRegistroDe", QStringLiteral("1,5"), "'1,5' não é um número válido"},
            {"journal, link with quotes", [&] { return std::make_unique<Tfrmrelatorio>(*db, QStringLiteral("DIARIO")); },
             "edVINGRUPO", QStringLiteral("';%"), "ReportPreview"},
            {"journal, link with an emoji", [&] { return std::make_unique<Tfrmrelatorio>(*db, QStringLiteral("DIARIO")); },
             "edVINCODIGO", QString::fromUtf8("\xF0\x9F\x98\x80"), NotStorable},
            {"ledger", [&] { return std::make_unique<TFrmRazao>(*db); }, "edPeriodoAte", badDate, "não é uma data válida"},
            {"ledger by system", [&] { return std::make_unique<TFrmrazaoSistema>(*db); }, "edPeriodoDe", badDate,
             "não é uma data válida"},
            {"trial balance", [&] { return std::make_unique<TfrmBalancete>(*db, QDate(2008, 3, 10)); }, "edPeriodoAte", badDate,
             "não é uma data válida"},
        };
        for (const Print &c : cases) {
            auto dialog = c.open();
            dialog->show();
            child<QLineEdit>(*dialog, c.field)->setText(c.typed);
            // The click runs inside modalOf, because the dialog answers with a modal box that
            // would otherwise block the test.
            const QString box = modalOf([&] { child<QPushButton>(*dialog, "btnok")->click(); });
            QVERIFY2(box.contains(QString::fromUtf8(c.says)), qPrintable(QString::fromUtf8(c.what) + QStringLiteral(": ") + box));
        }
    }

    // Filters and searches take any text: quotes, emoji and ideograms find
    // nothing or say why, never end the program.
    void filtersAndSearches()
    {
        auto db = fresh();
        // "1e400" is beyond the range of a double, and the 300 X's are longer than any field.
        for (const QString &typed : {Quoted, Emoji, Cjk, QString(300, u'X'), QStringLiteral("abc"), QStringLiteral("1e400")}) {
            ScriptedInteraction ui;
            {
                Tfrminicialmanual w(*db, ui);
                w.show();
                // Each field is set, filtered on and then cleared, so only one filter is active at
                // a time.
                for (const char *field : {"edtitulo", "edvalor"}) {
                    set(w, field, typed);
                    w.btnfiltrarClick();
                    set(w, field, {});
                }
                // None of these is an amount to filter by.
                QVERIFY2(ui.texts().contains(QStringLiteral("'%1' não é um valor numérico válido.").arg(typed)), qPrintable(said(ui)));
            }
            {
                Tfrmmanutencao w(*db, ui);
                w.show();
                set(w, "edVINGRUPO", typed);
                w.btnfiltrarClick();
            }
            // Each search dialog comes with the line edits that start a search on Return.
            const std::pair<std::function<std::unique_ptr<QDialog>()>, std::vector<const char *>> searches[] = {
                {[&] { return std::make_unique<Tfrmpesq>(*db, ui); }, {"eddiscri"}},
                {[&] { return std::make_unique<Tfrmlocalizacondia>(*db, ui); }, {"edtitulo", "eddiscri", "edvalor"}},
                {[&] { return std::make_unique<Tfrmlocalizabalco>(*db, ui); }, {"eddescricao"}},
            };
            for (const auto &[open, boxes] : searches) {
                auto w = open();
                w->show();
                for (const char *name : boxes) {
                    QLineEdit *box = child<QLineEdit>(*w, name);
                    box->setText(typed);
                    QTest::keyClick(box, Qt::Key_Return);
                    box->clear();
                }
            }
            // A raw "Cannot transliterate" error may appear only inside the refusal message for
            // texts that cannot be stored.
            for (const QString &text : ui.texts())
                QVERIFY2(!text.contains(QLatin1String("Cannot transliterate")) || text.contains(QString::fromUtf8(NotStorable)),
                         qPrintable(text));
        }
    }
};

QTEST_MAIN(BadInputWindowsTest)
#include "BadInputWindowsTest.moc"
