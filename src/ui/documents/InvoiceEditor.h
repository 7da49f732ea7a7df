#pragma once
// FattureGest: the body of one invoice, built from the customer's DDTs and
// its own loose lines, with its totals; a child window of the main window,
// so that its print preview opens in front of it.
#include "documents/invoicebody.h"
#include "ui/shell/WindowContext.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace brevano::ui {

class LineEntryWindow;

class InvoiceEditor : public QWidget {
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

    explicit InvoiceEditor(const WindowContext &ctx, QWidget *parent = nullptr);

    void open(const Opening &opening);
    void aggiornaDDT();
    void aggiornaCorpo();

    void attachSelected();         // "Inserisci"
    LineEntryWindow *addLine();    // "Inserisci articolo"
    LineEntryWindow *changeLine(); // "Modifica"
    void deleteSelected();         // "Elimina"
    void print();                  // "Stampa Fattura": the invoice in the preview
    bool writeEInvoice();          // "Fattura elettronica": its XML file, true when written
    void selectBodyRow(int index);
    void selectDdt(int index);

    documents::InvoiceKey key() const;
    const QList<documents::InvoiceBodyRow> &body() const { return m_body; }
    QTreeWidget *ddtList() const { return m_ddts; }
    QTreeWidget *bodyList() const { return m_list; }
    QLineEdit *searchField() const { return m_search; }
    // "Inserisci", "Inserisci articolo", "Modifica", "Elimina", "Stampa Fattura",
    // "Fattura elettronica".
    enum class Button { Insert, InsertArticle, Change, Delete, Print, EInvoice };
    QPushButton *button(Button id) const { return m_buttons[static_cast<int>(id)]; }
    // The totals under the body by caption: "Imponibile:", "IVA:",
    // "Rit. Acc.:" (shown only with a withholding line), "Totale:".
    QString totalText(const QString &caption) const;
    // Says when the instalments no longer add up to the invoice's total.
    QLabel *instalmentWarning() const { return m_warning; }

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

signals:
    // A DDT was attached or detached, or a loose line saved or deleted.
    void bodyChanged();

private:
    void showTotals();
    void checkInstalments();

    WindowContext m_ctx;
    Opening m_invoice;
    QList<documents::InvoiceBodyRow> m_body;
    QString m_bodyError; // why the body could not be read, "" when it was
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
    QLabel *m_totals[4] = {};
    QLabel *m_withholdingCaption = nullptr;
    QLabel *m_warning = nullptr;
};

} // namespace brevano::ui
