#pragma once
// Contabile / Contabilef ("Contabilità:"): the customer or supplier ledger.
// The month tree TV1, the list LV1 of the chosen month with its balance row,
// the "Movimento Contabile:" frame that adds and changes movements, and the
// print of the list.
#include "documents/ledger.h"
#include "print/printsink.h"
#include "ui/shell/WindowContext.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace brevano::ui {

class LedgerWindow : public QWidget {
    Q_OBJECT
public:
    LedgerWindow(const WindowContext &ctx, documents::LedgerKind kind, QWidget *parent = nullptr);

    // The opening contract: title, party (0: every party), then the tree.
    void open(const QString &title, qint64 partyId, bool allowAdd);

    // aggiornaAlbero: rebuilds the month tree (and clears the list).
    void aggiornaAlbero();
    // Chooses the tree's node: 0 "Tutte", then the months in order.
    void chooseNode(int index);
    // Selects a list row as a click does.
    void selectRow(int row);

    void aggiungi();
    void modifica(); // the selected row
    void elimina();  // the selected row, after the question
    void conferma(); // "Inserisci" / "Aggiorna"
    void annulla();
    void stampa();

    documents::LedgerKind kind() const { return m_kind; }
    qint64 partyId() const { return m_partyId; }
    const documents::LedgerList &list() const { return m_list; }
    QTreeWidget *tree() const { return m_tree; }
    QTreeWidget *listView() const { return m_view; }
    QLabel *titleLabel() const { return m_title; }
    QLabel *periodLabel() const { return m_period; }
    // "Stampa", "Aggiungi", "Modifica", "Elimina".
    enum class Button { Print, Add, Change, Delete };
    QPushButton *button(Button id) const;
    QGroupBox *movementFrame() const { return m_frame; }
    QPushButton *confirmButton() const { return m_confirm; }
    QDateEdit *dateEdit() const { return m_date; }
    QCheckBox *hasSecondDate() const { return m_hasSecondDate; }
    QDateEdit *secondDateEdit() const { return m_secondDate; }
    QLineEdit *amountEdit() const { return m_amount; }
    QComboBox *statoBox() const { return m_stato; }
    QLineEdit *descriptionEdit() const { return m_description; }
    QLabel *frameMessage() const { return m_message; }

    using SinkFactory = std::function<std::unique_ptr<print::PrintSink>()>;
    void setPrintSinkFactory(SinkFactory factory) { m_sinkFactory = std::move(factory); }

private:
    // Fills the frame with the movement as stored now, or as listed when it
    // could not be read; without a listed row, false when it is gone (told).
    bool showMovement(qint64 id, const documents::LedgerRow *listed);
    void buildFrame();
    void fillList();
    void clearList();
    void setRowButtons(bool enabled);
    const documents::LedgerRow *selectedRow() const;
    void reportMissing();
    void showError(const QString &text);

    WindowContext m_ctx;
    documents::LedgerKind m_kind;
    qint64 m_partyId = 0;
    documents::LedgerTree m_months;
    documents::LedgerList m_list;
    std::optional<qint64> m_editId; // the movement the frame changes; none while adding
    db::RowSnapshot m_loaded;       // that movement as read when opened

    QLabel *m_title = nullptr;     // Label1
    QLabel *m_period = nullptr;    // Label2
    QTreeWidget *m_tree = nullptr; // TV1
    QTreeWidget *m_view = nullptr; // LV1
    QPushButton *m_print = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_change = nullptr;
    QPushButton *m_delete = nullptr;
    QGroupBox *m_frame = nullptr;
    QDateEdit *m_date = nullptr;
    QCheckBox *m_hasSecondDate = nullptr;
    QDateEdit *m_secondDate = nullptr;
    QLineEdit *m_amount = nullptr;
    QComboBox *m_stato = nullptr;
    QLineEdit *m_description = nullptr;
    QLabel *m_message = nullptr;
    QPushButton *m_confirm = nullptr;
    SinkFactory m_sinkFactory;
};

// Opens the ledger of that kind (one window per kind, brought forward when
// open) with the opening contract.
LedgerWindow *openLedger(const WindowContext &ctx, documents::LedgerKind kind, const QString &title, qint64 partyId,
                         bool allowAdd = true);

} // namespace brevano::ui
