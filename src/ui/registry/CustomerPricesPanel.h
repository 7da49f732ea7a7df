#pragma once
// The customer editor's price panel ("Dettagli -->"): the customer's own
// prices, the base-article picker behind the three-state "Aggiungi", and
// "Elimina".
#include "registry/customerprices.h"
#include "ui/shell/WindowContext.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QFrame;

namespace brevano::ui {

class CustomerPricesPanel : public QWidget {
    Q_OBJECT
public:
    // The states of "Aggiungi", told by its colour.
    enum class AddState { Closed, NotReady, Ready };

    CustomerPricesPanel(const WindowContext &ctx, qint64 customerId, const QString &customerName,
                        QWidget *parent = nullptr);

    // aggiorna2: the customer's prices; aggiorna3: the base articles by description.
    void aggiorna2();
    void aggiorna3();

    void aggiungi();
    void elimina();
    void chooseArticle(int row);
    AddState addState() const { return m_state; }
    bool controlloCLI() const;

private:
    void setAddState(AddState state);
    void updateAddState();
    void showError(const QString &error);

    WindowContext m_ctx;
    qint64 m_customerId;
    QString m_customerName;
    QTreeWidget *m_prices = nullptr;
    QPushButton *m_aggiungi = nullptr;
    QPushButton *m_elimina = nullptr;
    QFrame *m_picker = nullptr;
    QLineEdit *m_articleSearch = nullptr;
    QTreeWidget *m_articles = nullptr;
    QLabel *m_prodotto = nullptr;
    QLineEdit *m_price = nullptr;
    QList<registry::BaseArticle> m_articleRows;
    std::optional<registry::BaseArticle> m_article;
    AddState m_state = AddState::Closed;
};

} // namespace brevano::ui
