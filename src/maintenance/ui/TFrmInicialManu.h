#pragma once

#include "maintenance/OpeningMaintenance.h"
#include "maintenance/ui/Tfrmmanu.h"

// The opening entry editor "MANUTENÇÃO": one opening entry, new or changed,
// dated 1 January of the fiscal year. "Ok" writes it and renumbers the opening
// entries. The entry editor's dialog with the opening rules.
class TFrmInicialManu : public Tfrmmanu {
    Q_OBJECT
public:
    // `journal` receives the entry on "Ok"; without one the dialog keeps its own.
    TFrmInicialManu(Database &db, Interaction &ui, JournalStore *journal, EntryEditor::Mode mode, JournalRow row,
                    QWidget *parent = nullptr);

signals:
    // The entry is about to be written and the opening entries renumbered: a
    // grid over the journal lets it go.
    void aboutToWrite();

protected:
    void focusOnShow() override;
    void accountFound(const QString &nature) override;
    void amountFilled(QLineEdit *field) override;
    bool amountKey(QWidget *field, QChar typed) const override;
    void write() override;

private:
    OpeningMaintenance m_maintenance;
};
