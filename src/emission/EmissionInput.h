#pragma once

#include <QString>

namespace emission
{

// What the emission panel hands to the request: the texts of its boxes and its choices.
struct EmissionInput {
    QString modelName;         // LabelNomemod
    QString boards;            // EditNP
    QString start;             // EditCI
    QString quantity;          // EditQT
    bool footer = false;       // CBRodape
    bool beCompleto = true;    // RBBECompleto (else RBBEPrimeiras)
    QString backgroundPicture; // EditImagemFundo
    int digitColour = 255;     // LabelCor's font colour, as stored
    int fillColour = 0xFFFFFF; // ShapeCor's fill, as stored
    QString folder;            // the program folder: pictures named without a folder are there
};

} // namespace emission
