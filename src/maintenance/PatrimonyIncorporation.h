#pragma once

#include "data/Money.h"
#include "maintenance/JournalRenumbering.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class Database;
class Interaction;
class JournalWriter;
class PostingRoutine;

// The incorporation of the register of patrimonial goods into the journal
// (`TFrmIncorporacao`): the goods acquired in the fiscal year (entry kind 37) or
// the goods written off in it (kind 38). A run removes every entry of its kind
// and posts them all again: in the patrimonial system one line per good against
// a monthly total on 391101, in the economic system the month's groups against
// 491101; then the journal is renumbered as the maintenance window does it.
//
// The run is all or nothing: the removal of the kind's entries and the new rows
// are written in one transaction, and any error or refused row rolls it back,
// so the previous incorporation stays. Only a run with no good to process keeps
// the removal, as the user is told.
class PatrimonyIncorporation {
public:
    enum class Kind { Aquisicoes, Baixas };
    enum class Outcome { NotConfirmed, NothingToProcess, Failed, Incorporated };
    static constexpr const char *JobName = "Incorporação do Patrimônio";

    // A row of the goods list. For write-offs DATAE is the movement's date and
    // ORIG its INCORPA mark.
    struct Good {
        QString discr;
        int chapa = 0;
        QDate datae;
        QString balco;
        Money vato3;
        QString nota;
        QString codlo;
        QString desdo;
        std::optional<int> codif;
        std::optional<Money> quan1;
        QString requi;
        QString orig;
    };
    // A row of the summary: the goods' total per account of the chart and origin
    // (BALCO and TITCO are empty for an account the chart lacks).
    struct Summary {
        QString balco;
        QString titco;
        QString orig;
        Money total;
    };

    PatrimonyIncorporation(Database &db, Interaction &ui);
    ~PatrimonyIncorporation();

    // Choosing "Aquisições" or "Baixas": prepares the patrimony's tables, reads the
    // goods of the fiscal year and their summary, and warns when there is none.
    void choose(Kind kind);
    std::optional<Kind> chosen() const { return m_kind; }
    const std::vector<Good> &goods() const { return m_goods; }
    const std::vector<Summary> &summary() const { return m_summary; }
    Money grandTotal() const;

    // "Incorporar": the write-offs unless "Aquisições" was chosen. Messages, the
    // progress (one step per good) and the renumbering's message go to the user.
    // A header the renumbering cannot write passes on as HeaderRefused, after the
    // incorporation was committed.
    Outcome incorporar();
    // Goods posted by the last run that reached its end.
    int incorporated() const { return m_incorporated; }
    // Progress of the renumbering that ends a run.
    void setRenumberingProgress(JournalRenumbering::Progress progress) { m_renumberingProgress = std::move(progress); }

    // Posting day of a month of the fiscal year: the last day, the 30th in December.
    static QDate postingDate(int month, int year);
    // ORIGEM as the summary shows it: "COMPRA", "DOAÇÃO" or nothing.
    static QString origemText(const QString &orig);

    static QString noAcquisitionText(int year);
    static QString noWriteOffText(int year);
    static QString confirmText(Kind kind);
    static QString nothingText();
    static QString successText(int goods);
    static QString errorText(const QString &error);
    static constexpr const char *AttentionCaption = "Atenção";
    static constexpr const char *ConfirmCaption = "Confirma?";
    static constexpr int AcquisitionKind = 37;
    static constexpr int WriteOffKind = 38;

private:
    struct Group;
    struct Run;

    int fiscalYear();
    void prepare(Kind kind);
    void load(Kind kind, bool marked);
    std::vector<Good> readGoods(Kind kind, bool marked);
    std::vector<Group> readGroups(Kind kind);
    void post(Run &run, const std::vector<Good> &goods);
    void postPatrimonial(Run &run, const std::vector<Good> &goods);
    void postAcquisitionGroups(Run &run);
    void postWriteOffGroups(Run &run);
    void write(Run &run);
    void renumber();

    Database &m_db;
    Interaction &m_ui;
    std::optional<Kind> m_kind;
    int m_year = 0;
    std::vector<Good> m_goods;
    std::vector<Summary> m_summary;
    int m_incorporated = 0;
    JournalRenumbering::Progress m_renumberingProgress;
};
