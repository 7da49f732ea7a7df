#pragma once
// The supplier register's due-date panel: the movements of ScadenzeF due in
// a period with their totals, the "Movimento Contabile:" frame that corrects
// one of them, and the print of the list.
#include "print/printsink.h"
#include "registry/supplierduedates.h"
#include "ui/shell/WindowContext.h"

#include <QFrame>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace brevano::ui {

class SupplierDueDatesPanel : public QFrame {
    Q_OBJECT
public:
    explicit SupplierDueDatesPanel(const WindowContext &context, QWidget *parent = nullptr);

    // Sets the period around today and loads the list (each time the panel
    // is shown).
    void resetPeriod();
    // aggiornascad: reloads the list for the period of "Dal" and "Al".
    void aggiornascad();

    const registry::SupplierDueDates &list() const { return m_list; }
    QTreeWidget *listView() const { return m_view; }
    QGroupBox *movementFrame() const { return m_frame; }

    // Opens the frame on the list's row (nothing on the total row).
    void editRow(int row);
    // The frame's buttons.
    void aggiornaMovimento();
    void annullaMovimento();
    // "Stampa": asks, then prints the list as shown.
    void stampa();

    // Where prints go; the system's default printer or a PDF file unless a
    // test says otherwise.
    using SinkFactory = std::function<std::unique_ptr<print::PrintSink>()>;
    void setPrintSinkFactory(SinkFactory factory) { m_sinkFactory = std::move(factory); }

private:
    // Fills the frame with the movement as stored now (as listed when it
    // could not be read); false when it is gone.
    bool showMovement(const registry::SupplierDueDateRow &listed);
    WindowContext m_ctx;
    QDateEdit *m_from = nullptr;   // DTPicker1 "Dal"
    QDateEdit *m_to = nullptr;     // DTPicker2 "Al"
    QTreeWidget *m_view = nullptr; // lvscad
    QPushButton *m_print = nullptr;
    QGroupBox *m_frame = nullptr; // "Movimento Contabile:"
    QDateEdit *m_valueDate = nullptr;
    QCheckBox *m_hasDueDate = nullptr;
    QDateEdit *m_dueDate = nullptr;
    QLineEdit *m_amount = nullptr;
    QComboBox *m_stato = nullptr;
    QLineEdit *m_description = nullptr;
    QLabel *m_frameMessage = nullptr;
    QPushButton *m_frameSave = nullptr;
    registry::SupplierDueDates m_list;
    qint64 m_movementId = 0;
    registry::SupplierDueDateRow m_movementRow; // the row opened in the frame
    db::RowSnapshot m_loaded;                   // that movement as read
    SinkFactory m_sinkFactory;
};

} // namespace brevano::ui
