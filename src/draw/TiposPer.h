#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <memory>

namespace store
{
class WorkFile;
}

namespace draw
{

// The custom pattern: its name and the card positions (1..24, GradeCartela order) it covers.
struct PadraoPersonalizado {
    QString tipo = QStringLiteral("Personalizado");
    std::array<bool, 24> marcadas{};

    int quantidade() const;
    // The winner type and option caption: the name without surrounding blanks.
    QString nome() const { return tipo.trimmed(); }
    // A pattern is playable from four marked cells on.
    bool jogavel() const { return quantidade() >= 4; }
};

// "tiposper.cds" (TableTiposPer): exactly one record, "Tipo" and "N1".."N24". Open for the whole
// run; every change is written in one transaction before the call returns.
class TiposPer : public QObject
{
    Q_OBJECT
public:
    static TiposPer& instance();

    // Creates the file with "Personalizado" and no marked cell when it is missing, opens it and
    // gives an empty name the default. Without a usable file the pattern lives in memory only
    // (false, reason in lastError()).
    bool open(const QString& folder);
    void close();
    bool isOpen() const { return m_file != nullptr; }

    const PadraoPersonalizado& padrao() const { return m_padrao; }
    // Stores the name (cut to the field's 15 characters) and the cells.
    bool grava(const QString& tipo, const std::array<bool, 24>& marcadas);

    QString lastError() const { return m_error; }

signals:
    void changed();

private:
    TiposPer();
    ~TiposPer() override;
    bool load();

    PadraoPersonalizado m_padrao;
    std::unique_ptr<store::WorkFile> m_file;
    QString m_error;
};

} // namespace draw
