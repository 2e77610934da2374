#pragma once

#include "maintenance/PatrimonyIncorporation.h"
#include "routine/ui/LancRotinaInteraction.h"

#include <QDialog>
#include <memory>

class Database;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableView;
class Tfrmorganizando;

// "Incorporação do patrimonio.": the goods acquired or written off in the fiscal
// year, with their summary by account and origin, and "Incorporar", which posts
// them all again into the journal. One run per opening.
class TFrmIncorporacao : public QDialog {
    Q_OBJECT
public:
    TFrmIncorporacao(Database &db, Interaction &ui, QWidget *parent = nullptr);
    ~TFrmIncorporacao() override;

    QTableView &goodsGrid() { return *DBGrid1; }
    QTableView &summaryGrid() { return *DBGrid2; }

    // Colours of the grids.
    static QColor matchingGoodColor() { return QColor(218, 234, 181); }
    static QColor selectedCellColor() { return QColor(0, 64, 128); }
    static QColor summaryColor(int row) { return row % 2 == 0 ? QColor(239, 239, 230) : QColor(247, 247, 239); }
    static QColor selectedSummaryColor() { return QColor(247, 222, 156); }
    // The grand total as "#,#.00" writes it: no zero before the decimal comma.
    static QString grandTotalText(Money total);

public slots:
    void RadioGroup1Click();
    void btnokClick();

private:
    class GoodsModel;
    class SummaryModel;

    QWidget *buildChoice();
    QWidget *buildFooter();
    void showLists();
    void summaryRowChanged(int row);

    LancRotinaInteraction m_runUi;
    PatrimonyIncorporation m_incorporation;
    std::unique_ptr<Tfrmorganizando> m_organizando;
    GoodsModel *m_goods = nullptr;
    SummaryModel *m_summary = nullptr;

    QRadioButton *rbAquisicoes = nullptr;
    QRadioButton *rbBaixas = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QTableView *DBGrid2 = nullptr;
    QLabel *lbltotal = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *btnok = nullptr;
    QPushButton *btncancel = nullptr;
};
