#pragma once
// The customer register's payment-terms panel: the Pagamenti list (Lv2) with
// "Inserisci", "Aggiorna", "Elimina" and the frame that edits one row.
#include "db/rowsnapshot.h"
#include "ui/shell/WindowContext.h"
#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace brevano::ui {

class CustomerPaymentTermsPanel : public QWidget {
    Q_OBJECT
public:
    explicit CustomerPaymentTermsPanel(const WindowContext &context, QWidget *parent = nullptr);

    // aggiorna2: reloads the list with every row.
    void aggiorna2();
    // Hiding the panel forgets the row being edited.
    void reset();

    void inserisci();
    void aggiorna();
    void elimina();
    void ok();

private:
    // Shows the row of m_code as stored now in the frame's fields; false when
    // it is gone or could not be read (told).
    bool loadRow();
    void rowClicked(QTreeWidgetItem *item);
    void showError(const QString &error);

    WindowContext m_ctx;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_inserisci = nullptr;
    QPushButton *m_aggiorna = nullptr;
    QPushButton *m_elimina = nullptr;
    QGroupBox *m_frame = nullptr;
    QLineEdit *m_descrizione = nullptr;
    QLineEdit *m_days[3] = {};
    qint64 m_code = 0;
    QString m_rowText;
    db::RowSnapshot m_loaded; // the clicked row as read
};

} // namespace brevano::ui
