#pragma once

#include "app/framework/win32/Document.h"

namespace tarvik {

// The document holds nothing: it reads nothing from its file and writes nothing to it.
class CTarvikDoc : public Document {
public:
    bool OnNewDocument() override;
    void Serialize(Archive& archive) override;
};

}
