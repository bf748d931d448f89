#include "app/framework/win32/ViewAccessible.h"

#include "app/framework/win32/Language.h"
#include "app/framework/win32/Unicode.h"
#include "app/framework/win32/ViewHwnd.h"
#include "scene/Layout.h"

#include <windows.h>

#include <oleacc.h>

#include <map>
#include <optional>

namespace tarvik {

namespace {

AccessibleContent const* s_content = nullptr;

BSTR StringOf(std::string const& text)
{
    return SysAllocString(Widen(text).c_str());
}

// Answers a string property: S_FALSE for an empty one, as MSAA wants.
HRESULT Answer(std::string const& text, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = text.empty() ? nullptr : StringOf(text);
    if (text.empty())
        return S_FALSE;
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The view's client object, with the buttons it shows as simple children 1, 2, ... It holds the
// window, not the view: a screen reader may keep it after the window is gone, and then every
// question is answered with "disconnected".
class ClientAccessible final : public IAccessible {
public:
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
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_references)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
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

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override
    {
        if (!parent)
            return E_POINTER;
        *parent = nullptr;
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
        View* const view = Live();
        if (!view)
            return RPC_E_DISCONNECTED;
        *count = static_cast<long>(s_content->Buttons(*view).size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (!Live())
            return RPC_E_DISCONNECTED;
        // The buttons are simple elements, asked about through this object.
        return Button(child) ? S_FALSE : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override
    {
        View* const view = Live();
        if (!view)
            return RPC_E_DISCONNECTED;
        if (IsSelf(child))
            return Answer(s_content->Name(*view), name);
        auto const button = Button(child);
        return button ? Answer(button->name, name) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override
    {
        if (!Live())
            return RPC_E_DISCONNECTED;
        return IsSelf(child) || Button(child) ? Answer({}, value) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override
    {
        View* const view = Live();
        if (!view)
            return RPC_E_DISCONNECTED;
        if (IsSelf(child))
            return Answer(s_content->Description(*view), description);
        auto const button = Button(child);
        return button ? Answer(button->description, description) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override
    {
        if (!role)
            return E_POINTER;
        if (!Live())
            return RPC_E_DISCONNECTED;
        VariantInit(role);
        if (!IsSelf(child) && !Button(child))
            return E_INVALIDARG;
        role->vt = VT_I4;
        role->lVal = IsSelf(child) ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_PUSHBUTTON;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override
    {
        if (!state)
            return E_POINTER;
        if (!Live())
            return RPC_E_DISCONNECTED;
        VariantInit(state);
        if (!IsSelf(child) && !Button(child))
            return E_INVALIDARG;
        state->vt = VT_I4;
        state->lVal = 0;
        if (IsSelf(child)) {
            state->lVal = STATE_SYSTEM_FOCUSABLE | (GetFocus() == m_window ? STATE_SYSTEM_FOCUSED : 0);
            if (!IsWindowVisible(m_window))
                state->lVal |= STATE_SYSTEM_INVISIBLE;
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override
    {
        if (!Live())
            return RPC_E_DISCONNECTED;
        return IsSelf(child) || Button(child) ? Answer({}, help) : E_INVALIDARG;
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
        View* const view = Live();
        if (!view)
            return RPC_E_DISCONNECTED;
        if (IsSelf(child)) {
            auto const buttons = s_content->Buttons(*view);
            return Answer(buttons.empty() ? std::string() : buttons.front().keys, keys);
        }
        auto const button = Button(child);
        return button ? Answer(button->keys, keys) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override
    {
        if (!focus)
            return E_POINTER;
        if (!Live())
            return RPC_E_DISCONNECTED;
        VariantInit(focus);
        if (GetFocus() != m_window)
            return S_FALSE;
        focus->vt = VT_I4;
        focus->lVal = CHILDID_SELF;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override
    {
        if (!selection)
            return E_POINTER;
        VariantInit(selection);
        return Live() ? S_FALSE : RPC_E_DISCONNECTED;
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override
    {
        View* const view = Live();
        if (!view)
            return RPC_E_DISCONNECTED;
        if (IsSelf(child)) {
            auto const buttons = s_content->Buttons(*view);
            return Answer(buttons.empty() ? std::string() : buttons.front().name, action);
        }
        if (!Button(child))
            return E_INVALIDARG;
        // A push button's action, as the system's own buttons name it.
        return Answer(Translate(TARVIK_TEXT("ViewAccessible", "按下")), action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return Live() ? S_FALSE : RPC_E_DISCONNECTED; }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override
    {
        if (!left || !top || !width || !height)
            return E_POINTER;
        View* const view = Live();
        if (!view)
            return RPC_E_DISCONNECTED;
        RECT area {};
        if (IsSelf(child)) {
            GetClientRect(m_window, &area);
        } else if (auto const button = Button(child)) {
            double const scale = view->Client().Scale();
            area = { DeviceOf(button->left, scale), DeviceOf(button->top, scale), DeviceOf(button->right, scale),
                DeviceOf(button->bottom, scale) };
        } else {
            return E_INVALIDARG;
        }
        MapWindowPoints(m_window, nullptr, reinterpret_cast<POINT*>(&area), 2);
        *left = area.left;
        *top = area.top;
        *width = area.right - area.left;
        *height = area.bottom - area.top;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override
    {
        if (!end)
            return E_POINTER;
        View* const view = Live();
        if (!view)
            return RPC_E_DISCONNECTED;
        VariantInit(end);
        long const count = static_cast<long>(s_content->Buttons(*view).size());
        long target = 0;
        if (IsSelf(start)) {
            if (direction == NAVDIR_FIRSTCHILD)
                target = 1;
            else if (direction == NAVDIR_LASTCHILD)
                target = count;
        } else if (Button(start)) {
            if (direction == NAVDIR_NEXT || direction == NAVDIR_RIGHT)
                target = start.lVal + 1;
            else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_LEFT)
                target = start.lVal - 1;
        } else {
            return E_INVALIDARG;
        }
        if (target < 1 || target > count)
            return S_FALSE;
        end->vt = VT_I4;
        end->lVal = target;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override
    {
        if (!child)
            return E_POINTER;
        View* const view = Live();
        if (!view)
            return RPC_E_DISCONNECTED;
        VariantInit(child);
        POINT point { x, y };
        ScreenToClient(m_window, &point);
        RECT client {};
        GetClientRect(m_window, &client);
        if (!PtInRect(&client, point))
            return S_FALSE;
        double const scale = view->Client().Scale();
        int const unitX = UnitOf(point.x, scale);
        int const unitY = UnitOf(point.y, scale);
        auto const buttons = s_content->Buttons(*view);
        child->vt = VT_I4;
        child->lVal = CHILDID_SELF;
        for (std::size_t index = 0; index < buttons.size(); ++index) {
            auto const& button = buttons[index];
            if (button.left <= unitX && unitX < button.right && button.top <= unitY && unitY < button.bottom)
                child->lVal = static_cast<long>(index + 1);
        }
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        View* const view = Live();
        if (!view)
            return RPC_E_DISCONNECTED;
        if (IsSelf(child)) {
            auto const buttons = s_content->Buttons(*view);
            if (buttons.empty())
                return DISP_E_MEMBERNOTFOUND;
            s_content->Press(*view, buttons.front().name);
            return S_OK;
        }
        auto const button = Button(child);
        if (!button)
            return E_INVALIDARG;
        s_content->Press(*view, button->name);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    // The view while its window lives and still belongs to it.
    View* Live() const
    {
        if (!s_content || !IsWindow(m_window)
            || GetWindowLongPtrW(m_window, GWLP_USERDATA) != reinterpret_cast<LONG_PTR>(m_peer))
            return nullptr;
        return &m_peer->Shown();
    }

    static bool IsSelf(VARIANT const& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

    std::optional<AccessibleButton> Button(VARIANT const& child) const
    {
        View* const view = Live();
        if (!view || child.vt != VT_I4 || child.lVal < 1)
            return std::nullopt;
        auto buttons = s_content->Buttons(*view);
        if (static_cast<std::size_t>(child.lVal) > buttons.size())
            return std::nullopt;
        return std::move(buttons[static_cast<std::size_t>(child.lVal) - 1]);
    }

    LONG m_references { 1 };
    HWND m_window;
    ViewHwnd* m_peer;
};

// The buttons' words last told, for each view's window.
std::map<HWND, std::string>& ToldButtons()
{
    static std::map<HWND, std::string> told;
    return told;
}

std::string ButtonWords(View& view)
{
    std::string words;
    for (auto const& button : s_content->Buttons(view))
        words.append(button.name).push_back('\n');
    return words;
}

}

void InstallViewAccessible(AccessibleContent const* content)
{
    s_content = content;
}

std::intptr_t AnswerGetObject(ViewHwnd& peer, std::uintptr_t wParam, std::intptr_t lParam)
{
    // OBJID_CLIENT is negative, and arrives in the low 32 bits.
    if (!s_content || !peer.Handle() || static_cast<LONG>(lParam) != static_cast<LONG>(OBJID_CLIENT))
        return 0;
    // Marshalling the object to the screen reader's process needs COM on this, the window's, thread.
    static bool const comReady = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    if (!comReady)
        return 0;
    ToldButtons()[peer.Handle()] = ButtonWords(peer.Shown());
    auto* const object = new ClientAccessible(peer.Handle(), &peer);
    LRESULT const result = LresultFromObject(__uuidof(IAccessible), static_cast<WPARAM>(wParam), object);
    object->Release();
    return result > 0 ? result : 0;
}

void NotifyButtonsChanged(ViewHwnd& peer)
{
    HWND const window = peer.Handle();
    if (!s_content || !window)
        return;
    auto& told = ToldButtons();
    auto const found = told.find(window);
    // Nobody has asked for the object yet: nothing to tell.
    if (found == told.end())
        return;
    std::string words = ButtonWords(peer.Shown());
    if (words == found->second)
        return;
    found->second = std::move(words);
    NotifyWinEvent(EVENT_OBJECT_REORDER, window, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_DEFACTIONCHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

}
