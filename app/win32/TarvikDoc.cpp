/*
 * Leaves new documents to the base class and serializes nothing.
 */
#include "app/win32/TarvikDoc.h"

namespace tarvik {

bool CTarvikDoc::OnNewDocument()
{
    return Document::OnNewDocument();
}

void CTarvikDoc::Serialize(Archive&)
{
}

}
