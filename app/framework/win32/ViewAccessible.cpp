// The view's window as screen readers see it: MSAA's IAccessible over the shared AccessibleView.
#include "app/framework/win32/ViewHwnd.h"

#include "app/framework/win32/Unicode.h"

#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

namespace tarvik {

namespace {

// Answers a string property: S_FALSE for an empty one, as MSAA wants.
HRESULT Answer(std::string const& text, BSTR* out)
{
    // The caller owns the string and frees it. A null string therefore means either an empty text,
    // with S_FALSE, or a failed allocation, with E_OUTOFMEMORY.
    if (!out)
        return E_POINTER;
    *out = text.empty() ? nullptr : SysAllocString(Widen(text).c_str());
    if (text.empty())
        return S_FALSE;
    return *out ? S_OK : E_OUTOFMEMORY;
}

// An answer that is a VARIANT, emptied first; false when there is nowhere to put it.
bool Cleared(VARIANT* out)
{
    // VariantInit only marks the VARIANT as VT_EMPTY and doesn't free earlier contents, which
    // suits an out parameter that may arrive uninitialised.
    if (out)
        VariantInit(out);
    return out != nullptr;
}

// A number (VT_I4) answered in `out`; none is S_FALSE, MSAA's "nothing there".
HRESULT AnswerNumber(VARIANT* out, std::optional<long> number)
{
    // Relies on Cleared having run on `out`: with no number it stays VT_EMPTY beside the S_FALSE.
    if (!number)
        return S_FALSE;
    out->vt = VT_I4;
    out->lVal = *number;
    return S_OK;
}

// MSAA's directions in the model's words; up and down lead nowhere in a row of buttons.
using Way = std::pair<long, AccessibleView::Direction>;
// A direction missing here, such as NAVDIR_UP, is answered by accNavigate with S_FALSE and an
// empty result.
constexpr Way kDirections[] {
    { NAVDIR_FIRSTCHILD, AccessibleView::Direction::FirstChild },
    { NAVDIR_LASTCHILD, AccessibleView::Direction::LastChild },
    { NAVDIR_NEXT, AccessibleView::Direction::Next },
    { NAVDIR_RIGHT, AccessibleView::Direction::Next },
    { NAVDIR_PREVIOUS, AccessibleView::Direction::Previous },
    { NAVDIR_LEFT, AccessibleView::Direction::Previous },
};

// The view's client object, with the buttons it shows as simple children 1, 2, ... It holds the
// window, not the view: a screen reader may keep it after the window is gone, and then every
// question is answered with "disconnected".
class ClientAccessible final : public IAccessible {
public:
    // The new object already counts one reference, its creator's, which AnswerGetObject gives up
    // after handing the object on.
    ClientAccessible(HWND window, ViewHwnd* peer)
        : m_window(window)
        , m_peer(peer)
    {
    }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (id == IID_IUnknown || id == IID_IDispatch || id == __uuidof(IAccessible)) {
            *object = static_cast<IAccessible*>(this);
            // The pointer handed out carries its own reference, which the caller releases.
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because m_references is gone once the object has deleted
        // itself.
        LONG const left = InterlockedDecrement(&m_references);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: screen readers call IAccessible directly.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override
    {
        if (!count)
            return E_POINTER;
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }

    // IAccessible: the answers are the model's, told as MSAA tells them.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        if (!parent)
            return E_POINTER;
        *parent = nullptr;
        // Asked before the window handle is used, as the window may be gone; *parent is already
        // null by then.
        if (!Live())
            return RPC_E_DISCONNECTED;
        // The window's own object, which the system makes.
        return AccessibleObjectFromWindow(m_window, static_cast<DWORD>(OBJID_WINDOW), IID_IDispatch,
            reinterpret_cast<void**>(parent));
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override
    {
        if (!count)
            return E_POINTER;
        // The count is written only while the view lives; on "disconnected" *count is left
        // untouched.
        return WithModel([&](AccessibleView const& model) {
            *count = model.ChildCount();
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        // The buttons are simple elements, asked about through this object.
        return WithChild(child, [](AccessibleView const&, int id) { return id == AccessibleView::kSelf ? E_INVALIDARG : S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        return AnswerText(child, name, &AccessibleView::Name);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        return AnswerText(child, value, &AccessibleView::Value);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        return AnswerText(child, description, &AccessibleView::Description);
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!Cleared(role))
            return E_POINTER;
        return WithChild(child, [&](AccessibleView const& model, int id) {
            // Whatever the model doesn't call Client is told as a push button. WithChild has
            // already turned down ids the model lacks.
            return AnswerNumber(role, model.RoleOf(id) == AccessibleView::Role::Client ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_PUSHBUTTON);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        if (!Cleared(state))
            return E_POINTER;
        return WithChild(child, [&](AccessibleView const& model, int id) {
            // GetFocus knows only the calling thread's focus, so this works because calls arrive
            // on the window's own thread. The dereference counts on WithChild having checked the
            // id.
            auto const states = *model.StatesOf(id, GetFocus() == m_window, IsWindowVisible(m_window));
            // The states are bits joined into one number; with none set the answer is VT_I4 0 and
            // S_OK, not an empty VARIANT.
            return AnswerNumber(state, (states.focusable ? STATE_SYSTEM_FOCUSABLE : 0)
                    | (states.focused ? STATE_SYSTEM_FOCUSED : 0) | (states.invisible ? STATE_SYSTEM_INVISIBLE : 0));
        });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        return AnswerText(child, help, &AccessibleView::Help);
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override
    {
        if (file)
            *file = nullptr;
        if (topic)
            *topic = 0;
        return S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* keys) override
    {
        return AnswerText(child, keys, &AccessibleView::Keys);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        if (!Cleared(focus))
            return E_POINTER;
        return WithModel([&](AccessibleView const&) {
            // The keyboard focus is told as the view's own, never as a button's; without it the
            // VARIANT stays empty.
            return AnswerNumber(focus, GetFocus() == m_window ? std::optional<long>(CHILDID_SELF) : std::nullopt);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        if (!Cleared(selection))
            return E_POINTER;
        // Nothing can be selected, yet going through WithModel still lets a dead window answer
        // "disconnected".
        return WithModel([](AccessibleView const&) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        return AnswerText(child, action, &AccessibleView::DefaultAction);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override
    {
        return WithModel([](AccessibleView const&) { return S_FALSE; });
    }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        if (!left || !top || !width || !height)
            return E_POINTER;
        return WithChild(child, [&](AccessibleView const& model, int id) {
            // Bounds gives edges while MSAA wants a corner and a size: left 100 and right 160
            // become left 100 and width 60.
            PixelRect const area = *model.Bounds(id, ClientOnScreen());
            *left = area.left;
            *top = area.top;
            *width = area.right - area.left;
            *height = area.bottom - area.top;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        if (!Cleared(end))
            return E_POINTER;
        return WithChild(start, [&](AccessibleView const& model, int id) {
            // Both lookups may come up empty, an unknown direction here or no neighbour in
            // Navigate, and both end as S_FALSE.
            auto const way = std::ranges::find(kDirections, direction, &Way::first);
            return AnswerNumber(end, way == std::end(kDirections) ? std::nullopt : model.Navigate(id, way->second));
        });
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        if (!Cleared(child))
            return E_POINTER;
        // x and y are screen coordinates, so the client area is handed over in screen coordinates
        // too.
        return WithModel([&](AccessibleView const& model) { return AnswerNumber(child, model.HitTest(x, y, ClientOnScreen())); });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return WithChild(child, [](AccessibleView const& model, int id) {
            // An element without an action, or one whose action was not carried out, is told as
            // DISP_E_MEMBERNOTFOUND.
            return model.DoDefaultAction(id) ? S_OK : DISP_E_MEMBERNOTFOUND;
        });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // The view's model while its window lives and still belongs to it.
    std::optional<AccessibleView> Live() const
    {
        // Windows may give a destroyed window's handle to a new one, so IsWindow alone isn't
        // enough: the user data must still hold this peer. m_peer is only compared as a number
        // until that holds, and dereferenced after. The model is built anew for each question, so
        // an answer reflects the view as it is now.
        AccessibleContent const* const content = InstalledViewAccessible();
        if (!content || !IsWindow(m_window)
            || GetWindowLongPtrW(m_window, GWLP_USERDATA) != reinterpret_cast<LONG_PTR>(m_peer))
            return std::nullopt;
        return AccessibleView(m_peer->Shown(), *content);
    }

    // Answers with the model while the view lives; "disconnected" after.
    template <class Answer>
    HRESULT WithModel(Answer answer) const
    {
        auto const model = Live();
        return model ? answer(*model) : RPC_E_DISCONNECTED;
    }
    // The same for a question about `child` (a VT_I4 id), which must be there.
    template <class Answer>
    HRESULT WithChild(VARIANT const& child, Answer answer) const
    {
        // A VARIANT of another type is looked up as -1, outside the ids in use: the view itself
        // and its buttons from 1 up.
        int const id = child.vt == VT_I4 ? child.lVal : -1;
        return WithModel([&](AccessibleView const& model) { return model.Has(id) ? answer(model, id) : E_INVALIDARG; });
    }

    using TextOf = std::optional<std::string> (AccessibleView::*)(int) const;
    HRESULT AnswerText(VARIANT const& child, BSTR* out, TextOf text) const
    {
        // Answer is the free function above here; in the two templates that name is the type of
        // their callable. A null `out` is noticed only there, after the child was checked.
        return WithChild(child, [&](AccessibleView const& model, int id) { return Answer(*(model.*text)(id), out); });
    }

    PixelRect ClientOnScreen() const
    {
        RECT area {};
        GetClientRect(m_window, &area);
        // The RECT is passed as two POINTs, its corners. A client of 300 by 200 whose corner is at
        // (40, 60) on the screen becomes 40, 60, 340, 260.
        MapWindowPoints(m_window, nullptr, reinterpret_cast<POINT*>(&area), 2);
        return { area.left, area.top, area.right, area.bottom };
    }

    LONG m_references { 1 };
    HWND m_window;
    // Not owned, and possibly dangling once the window is gone; reach it through Live only.
    ViewHwnd* m_peer;
};

}

std::intptr_t ViewHwnd::AnswerGetObject(std::uintptr_t wParam, std::intptr_t lParam)
{
    AccessibleContent const* const content = InstalledViewAccessible();
    // OBJID_CLIENT is negative, and arrives in the low 32 bits.
    if (!content || !m_window || static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT))
        return 0;
    // Marshalling the object to the screen reader's process needs COM on this, the window's, thread.
    static bool const comReady = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    // The static keeps the first outcome, so a failed start of COM isn't tried again and later
    // requests get 0 as well. COM already started in the same mode counts as success.
    if (!comReady)
        return 0;
    // Records the state the reader is about to see, against which NotifyButtonsChanged later
    // compares.
    m_told.Tell(AccessibleView(Shown(), *content));
    auto* const object = new ClientAccessible(m_window, this);
    LRESULT const result = LresultFromObject(__uuidof(IAccessible), static_cast<WPARAM>(wParam), object);
    // LresultFromObject holds its own reference when it succeeds, so this drops only the
    // creator's; when it failed, the object is deleted here.
    object->Release();
    // A negative result is an error code, not an object; 0 makes HandleMessage leave the message
    // to the default procedure.
    return result > 0 ? result : 0;
}

void ViewHwnd::NotifyButtonsChanged()
{
    AccessibleContent const* const content = InstalledViewAccessible();
    // The order matters: without content there is no model to build, and without a window nobody
    // to tell. An unchanged state raises no event, so calling this often doesn't make readers
    // repeat themselves.
    if (!content || !m_window || !m_told.Changed(AccessibleView(Shown(), *content)))
        return;
    // Both events are raised for any change and name the view itself, since the buttons are simple
    // elements without objects of their own.
    NotifyWinEvent(EVENT_OBJECT_REORDER, m_window, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_DEFACTIONCHANGE, m_window, OBJID_CLIENT, CHILDID_SELF);
}

}
