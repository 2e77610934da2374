#pragma once

#include "yearend/ClosingRun.h"
#include "yearend/ui/StatusRow.h"

#include <QMap>
#include <QWidget>

class Database;
class Interaction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

// "Lançamentos Finais": the year-end closing up to a typed date, for the whole
// entity, the direct administration or one entity or link of the indirect
// administration. "Finalizar" runs the three steps with a tick or a cross beside
// each and records the closing; the window keeps the closing's state between runs.
class TFRMFINAL : public QWidget {
    Q_OBJECT
public:
    TFRMFINAL(Database &db, Interaction &ui, QWidget *parent = nullptr);
    ~TFRMFINAL() override;

signals:
    // FINAL has been written: what follows a closing starts from here.
    void closingFinished();

public slots:
    void FormShow();
    void btnokClick();
    void chindiretaClick();
    void chentidadeClick();
    void edVINGRUPOExit();
    void EDVINCODIGOExit();
    void btnconsultaPreClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openChecks();
    QWidget *buildScope();
    QWidget *buildLink();
    QWidget *buildStatus();
    void situacao(ClosingRun::Step step, int outcome);
    ClosingScope scope() const;

    Database &m_db;
    Interaction &m_ui;
    ClosingRun m_run;
    bool m_shown = false;

    QWidget *painelfinal = nullptr;
    QLabel *labelfinal = nullptr;
    QLineEdit *Data = nullptr;
    QRadioButton *chconsolidado = nullptr;
    QRadioButton *chnaoconsolidado = nullptr;
    QRadioButton *chindireta = nullptr;
    QGroupBox *grindireta = nullptr;
    QRadioButton *chentidade = nullptr;
    QRadioButton *chvinculo = nullptr;
    QGroupBox *GRVINCULO = nullptr;
    QLineEdit *edVINGRUPO = nullptr;
    QLineEdit *EDVINCODIGO = nullptr;
    QPushButton *btnconsultaPre = nullptr;
    QLabel *LGRUPO = nullptr;
    QLabel *LCODIGO = nullptr;
    QMap<ClosingRun::Step, StatusRow> m_marks;
    QProgressBar *progresso = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *btncancel = nullptr;
    // The fields that Enter, Down and Up move between.
    QList<QWidget *> m_order;
};
