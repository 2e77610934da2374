/*
 * Declares the manual posting window. It keeps the list of postings it shows in m_lines and passes
 * the entry texts to its own ManualPosting. The public button handlers can be called directly, and
 * posting(), list() and lines() give access to the logic, the view and the rows.
 */
#pragma once

#include "maintenance/ManualPosting.h"

#include <QWidget>

class Database;
class Interaction;
class QAbstractTableModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;

// "Lançamento Manual": postings by rule of the table CONAUT. The user types one
// line; "Ok" writes the whole posting. The rules are ManualPosting's; this window
// moves the texts and the focus.
class TFRMAUTOMATICO : public QWidget {
    Q_OBJECT
public:
    TFRMAUTOMATICO(Database &db, Interaction &ui, QWidget *parent = nullptr);
    ~TFRMAUTOMATICO() override;

    ManualPosting &posting() { return m_posting; }
    QTableView &list() { return *m_grid; }
    const std::vector<JournalRow> &lines() const { return m_lines; }

    void btnincluirClick();
    void btnexcluirClick();
    void btnorganizarClick();
    void btnimprimirClick();
    void btnokClick();
    void btncancelClick();
    void btncontaClick();
    void btnvinculoClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *field(const QString &objectName, int width);
    QWidget *buildToolBar();
    QWidget *buildEntry();
    QWidget *buildBalances();
    QWidget *buildOrigins();
    void reload();
    void fieldLeft(QWidget *field);
    void follow(ManualPosting::Next next);
    void showBalances(const ManualPosting::Balances &balances);
    void showOrigins();
    ManualPosting::Origin origin() const;
    void toBrowse();

    Database &m_db;
    Interaction &m_ui;
    ManualPosting m_posting;
    // The rows the list view shows. The model refers to this vector directly, so it must be
    // replaced only through reload().
    std::vector<JournalRow> m_lines;
    QAbstractTableModel *m_model;
    QTableView *m_grid;
    QLineEdit *m_balco;
    QLineEdit *m_vingrupo;
    QLineEdit *m_vincodigo;
    QLineEdit *m_datae;
    QLineEdit *m_debit;
    QLineEdit *m_credit;
    QPlainTextEdit *m_discri;
    QLabel *m_contaLabel;
    QLabel *m_grupoName;
    QLabel *m_codigoName;
    QLabel *m_balanceHeading;
    // Balance values in the order inicialD, inicialC, movimD, movimC, saldoD, saldoC.
    QLabel *m_balance[6];
    QGroupBox *m_first;
    QRadioButton *m_firstChoices[3];
    QLabel *m_origemCaption;
    QGroupBox *m_second;
    QRadioButton *m_secondChoices[2];
    // True while a lookup, a field check or the Ok write runs. In that state eventFilter does not
    // turn focus losses into fieldLeft calls.
    bool m_inLookUp = false;
};
