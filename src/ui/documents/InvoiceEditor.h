#pragma once
// FattureGest: the body of one invoice, built from the customer's DDTs and
// its own loose lines.
#include "documents/invoicebody.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace brevano::ui {

class MainWindow;
class LineEntryWindow;

class InvoiceEditor : public QDialog {
    Q_OBJECT
public:
    struct Opening {
        qint64 number = 0;
        QDate date;
        QString cliente;
        qint64 clienteId = 0;
        QString pagamento;
        QString proxscad;
    };

    explicit InvoiceEditor(MainWindow &main, QWidget *parent = nullptr);

    void open(const Opening &opening);
    void AggiornaDDT();
    void aggiornaCorpo();

    void attachSelected();          // "Inserisci"
    LineEntryWindow *addLine();     // "Inserisci articolo"
    LineEntryWindow *changeLine();  // "Modifica"
    void deleteSelected();          // "Elimina"
    void print();                   // "Stampa Fattura": the invoice in the preview
    void selectBodyRow(int index);
    void selectDdt(int index);

    documents::InvoiceKey key() const;
    const QList<documents::InvoiceBodyRow> &body() const { return m_body; }
    QTreeWidget *ddtList() const { return m_ddts; }
    QTreeWidget *bodyList() const { return m_list; }
    QLineEdit *searchField() const { return m_search; }
    QPushButton *button(const QString &caption) const;

signals:
    // A DDT was attached or detached, or a loose line saved or deleted.
    void bodyChanged();

private:
    MainWindow &m_main;
    Opening m_invoice;
    QList<documents::InvoiceBodyRow> m_body;
    QList<documents::AttachableDdt> m_attachable;

    QLineEdit *m_numero = nullptr;
    QLineEdit *m_cliente = nullptr;
    QLineEdit *m_data = nullptr;
    QLineEdit *m_pagamento = nullptr;
    QLineEdit *m_proxscad = nullptr;
    QLineEdit *m_search = nullptr;
    QTreeWidget *m_ddts = nullptr;
    QTreeWidget *m_list = nullptr;
    QList<QPushButton *> m_buttons;
};

} // namespace brevano::ui
