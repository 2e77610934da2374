#pragma once

#include "master/ui/MasterPrinting.h"

#include <QDialog>

class Database;
class Interaction;
class QCheckBox;
class QComboBox;

// "Imprime Plano de Contas...": one system or all, with or without values.
class TFrmimprimeplano : public QDialog {
    Q_OBJECT
public:
    TFrmimprimeplano(Database &db, MasterPrinting printing, QWidget *parent = nullptr);

    void btnokClick();

private:
    Database &m_db;
    MasterPrinting m_printing;
    QComboBox *m_plano;
    QCheckBox *m_valor;
};
