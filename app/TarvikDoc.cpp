/*
 * A document without content: serializing it reads and writes nothing.
 */
#include "app/TarvikDoc.h"

namespace tarvik {

bool CTarvikDoc::OnNewDocument()
{
    return Document::OnNewDocument();
}

void CTarvikDoc::Serialize(Archive&)
{
}

}
