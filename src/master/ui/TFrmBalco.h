#pragma once

#include "data/ChartStore.h"
#include "master/ChartMaintenance.h"
#include "master/ui/MasterDataWindow.h"
#include "master/ui/MasterPrinting.h"

class QLineEdit;

// "Consulta de Codigo Patrimonial": the chart of accounts with its natures and
// totals, coloured by system; accounts are added, retitled, deleted while no
// budget record uses them, found through the account look-up and printed.
class TFrmBalco : public MasterDataWindow {
    Q_OBJECT
public:
    TFrmBalco(Database &db, Interaction &ui, MasterPrinting printing = {}, QWidget *parent = nullptr);

    void btnincluirClick();
    void btnalterarClick();
    void btnexcluirClick();
    void btnlocalizarClick();
    void btnimprimirClick();

protected:
    void showRecord(const std::optional<QSqlRecord> &record) override;
    EditOutcome save() override;
    void dropPending() override;
    QVariant savedKey() const override;

private:
    MasterPrinting m_printing;
    ChartStore m_store;
    ChartMaintenance m_chart;
    QLineEdit *m_codigo;
    QLineEdit *m_descricao;
};
