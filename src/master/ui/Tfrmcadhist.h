#pragma once

#include "data/HistoryStore.h"
#include "master/HistoryMaintenance.h"
#include "master/ui/MasterDataWindow.h"
#include "master/ui/MasterPrinting.h"

class QLabel;
class QPlainTextEdit;

// "Cadastro de Históricos": the standard histories, added (numbered when
// written), changed, deleted while no journal row uses them, and printed.
class Tfrmcadhist : public MasterDataWindow {
    Q_OBJECT
public:
    Tfrmcadhist(Database &db, Interaction &ui, MasterPrinting printing = {}, QWidget *parent = nullptr);

    void btnincluirClick();
    void btnalterarClick();
    void btnexcluirClick();
    void btnimprimirClick();

protected:
    void showRecord(const std::optional<QSqlRecord> &record) override;
    EditOutcome save() override;
    void dropPending() override;
    QVariant savedKey() const override;

private:
    MasterPrinting m_printing;
    HistoryStore m_store;
    HistoryMaintenance m_histories;
    QLabel *m_codigo;
    QPlainTextEdit *m_descricao;
};
