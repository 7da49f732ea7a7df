#pragma once
// The handheld page's quote list "Preventivi elaborati su PockectPC:": the
// "Prev*.xml" files of the synchronisation folder with customer, date and
// total, and "Importa", "Elimina" (enabled by a click on a row, disabled
// again after they act) and "Aggiorna". The list fills on "Aggiorna" only.
#include "ui/shell/WindowContext.h"
#include <QWidget>
#include <functional>

class QPushButton;
class QTreeWidget;

namespace brevano::ui {

class QuoteImportPanel : public QWidget {
    Q_OBJECT
public:
    // folder gives the synchronisation folder as currently typed.
    QuoteImportPanel(const WindowContext &ctx, std::function<QString()> folder, QWidget *parent = nullptr);

    void aggiornaPrev();
    void importa();
    void elimina();

    QTreeWidget *list() const { return m_list; }
    QPushButton *importButton() const { return m_importa; }
    QPushButton *deleteButton() const { return m_elimina; }
    QPushButton *refreshButton() const { return m_aggiorna; }

private:
    void setActionsEnabled(bool enabled);
    QString selectedPath(QString *customer) const;

    WindowContext m_ctx;
    std::function<QString()> m_folder;
    QTreeWidget *m_list = nullptr;
    QPushButton *m_importa = nullptr;
    QPushButton *m_elimina = nullptr;
    QPushButton *m_aggiorna = nullptr;
};

} // namespace brevano::ui
