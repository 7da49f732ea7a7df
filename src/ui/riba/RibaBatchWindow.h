#pragma once
// "Distinte Ri.Ba.": the unpaid Ri.Ba. instalments of a period, ticked for
// the next batch, with their total and, apart, those that cannot go (what
// is missing); "Crea distinta" stores the batch, writes its CBI file and
// shows its print. Below, the batches with their instalments: the outcome
// of each (paid, returned unpaid), cancelling, printing again.
#include "riba/ribabatch.h"
#include "ui/shell/WindowContext.h"

#include <QWidget>
#include <functional>

class QDateEdit;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace brevano::ui {

class RibaBatchWindow : public QWidget {
    Q_OBJECT
public:
    explicit RibaBatchWindow(const WindowContext &ctx, QWidget *parent = nullptr);

    // "Cerca": the instalments of the period, all ticked, and the batches.
    void cerca();
    // "Crea distinta" with the ticked instalments.
    void creaDistinta();
    // The batch of that row of the batch list, its instalments shown.
    void selectBatch(int row);
    // "Pagata" / "Insoluta" for the chosen instalment of the chosen batch.
    void recordOutcome(int itemRow, riba::RibaOutcome outcome);
    void annullaDistinta();
    void stampaDistinta();

    QDateEdit *fromEdit() const { return m_from; }
    QDateEdit *toEdit() const { return m_to; }
    QTreeWidget *instalmentList() const { return m_list; } // column 0 ticked
    QTreeWidget *apartList() const { return m_apart; }
    QLabel *totalLabel() const { return m_total; }
    QTreeWidget *batchList() const { return m_batchView; }
    QTreeWidget *itemList() const { return m_itemView; }
    QPushButton *createButton() const { return m_create; }
    const riba::RibaSelection &selection() const { return m_selection; }
    const QList<riba::RibaBatch> &batches() const { return m_batches; }

    // Where the file goes: a file box proposing a name (the tests answer
    // it); "" cancels.
    using FileChooser = std::function<QString(const QString &proposed)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

private:
    void fillInstalments();
    void updateTotal();
    void loadBatches();
    void fillItems();
    std::optional<riba::RibaBatch> currentBatch() const;
    void printBatch(const riba::RibaBatch &batch);
    void error(const QString &text);

    WindowContext m_ctx;
    riba::RibaSelection m_selection;
    QDate m_selectionFrom, m_selectionTo; // the period the list was read for
    QList<riba::RibaBatch> m_batches;
    QList<riba::RibaBatchItem> m_items;
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QTreeWidget *m_list = nullptr;
    QTreeWidget *m_apart = nullptr;
    QLabel *m_total = nullptr;
    QPushButton *m_create = nullptr;
    QTreeWidget *m_batchView = nullptr;
    QTreeWidget *m_itemView = nullptr;
    QPushButton *m_paid = nullptr;
    QPushButton *m_returned = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_print = nullptr;
    FileChooser m_chooseFile;
};

// Opens the window (one, brought forward when open) on today's month.
RibaBatchWindow *openRibaBatches(const WindowContext &ctx);

} // namespace brevano::ui
