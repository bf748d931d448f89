// The page's languages. Every text is written in Chinese, the program's own language, and looked
// up in the catalogue of the reader's language: web/translations/page_<code>.ts, made into
// tarvik-translations.js when the site is built. The texts are all here, each through
// qsTranslate(context, source), so that lupdate finds them as it finds the desktop's.
import { translations } from './tarvik-translations.js';

export const language = (() => {
  const kSource = 'zh';
  const kFallback = 'en';
  const catalogues = translations;

  function isKnown(code) {
    return code === kSource || Object.hasOwn(catalogues, code);
  }

  // The first of the browser's languages that the page has; English when it has none of them.
  function fromBrowser(tags) {
    for (const tag of tags) {
      const code = String(tag).toLowerCase().split('-')[0];
      if (isKnown(code))
        return code;
    }
    return kFallback;
  }

  // ?lang=zh or ?lang=en (or any language with a catalogue) wins over the browser's.
  const asked = new URLSearchParams(location.search).get('lang');
  const browserTags = navigator.languages && navigator.languages.length > 0
    ? navigator.languages : [navigator.language || ''];
  const code = asked !== null && isKnown(asked) ? asked : fromBrowser(browserTags);
  const catalogue = catalogues[code] || {};
  document.documentElement.lang = code === kSource ? 'zh-CN' : code;

  return {
    code,
    isKnown,
    // A catalogue's key: the context and the source, as Qt keeps them apart.
    translate: (context, source) => catalogue[`${context}\u0004${source}`] || source,
  };
})();

// The translation of `source`, or `source` itself where the catalogue has none.
export function qsTranslate(context, source) {
  return language.translate(context, source);
}

// %1, %2, ... of a translated text filled in, as Qt's QString::arg does.
export function formatText(text, ...values) {
  return text.replace(/%(\d)/g, (marker, index) => (index > 0 && index <= values.length ? String(values[index - 1]) : marker));
}

// Every text of the page, in Chinese and looked up in the reader's language.
export const texts = {
  title: qsTranslate('Page', 'Tarvik：吃豆子的最佳策略'),
  description: qsTranslate('Page', '一个吃豆子游戏的最佳策略：拖动豆子和 kovra 查看红线，播放动画，打开自己的策略表。'),
  sceneLabel: qsTranslate('Page', 'Tarvik：豆子、kovra 和红线表示的最佳策略'),
  speed: qsTranslate('Page', '速度 %1'),
  eaten: qsTranslate('Page', '已吃豆子 %1'),
  mean: qsTranslate('Page', '平均每颗豆子 %1 步（最优 198.006）'),
  openTable: qsTranslate('Page', '打开 solution.txt'),
  copyLink: qsTranslate('Page', '复制此状态的链接'),
  stateLink: qsTranslate('Page', '此状态的链接'),
  linkCopied: qsTranslate('Page', '链接已复制'),
  linkNotCopied: qsTranslate('Page', '无法写入剪贴板，请复制左边的链接'),
  about: qsTranslate('Page', 'Tarvik，1.0 版 · 网页版：与桌面程序相同的世界与画面代码，编译为 WebAssembly。'
    + '拖动豆子或 kovra 查看最佳策略；也可以把 solution.txt 拖到页面上。'),
  ok: qsTranslate('Page', '确定'),
  help: qsTranslate('Page', '说明:\n\n用鼠标、手指或触控笔拖动小豆子，就可以查看不同状态下的最佳策略；kovra 也可以拖动。\n\n'
    + '最佳策略是用一条红线表示的。\n\n'
    + '如果kovra在红线的左边，就吃左边的豆子；如果kovra在红线的右边，就吃右边的豆子。\n\n'
    + '点击“Go”按钮就可以播放吃豆子动画，点击“Stop”按钮就可以停止播放；播放时点击“+”或“-”可以加快或减慢速度。\n\n'
    + '用键盘：按 Tab 键进入画面，空格键或回车键播放或停止，“+”和“-”键改变速度；'
    + 'Tab 键（或上下方向键）依次选中豆子 A、豆子 B 和 kovra，左右方向键把选中的移动一格，按住 Shift 键移动十格，'
    + 'Home 和 End 键把它移到两端。\n\n'
    + '画面下方的策略实验室显示整体策略，解释每条红线为什么在那里，还可以求解、精确计算平均步数、让两种策略比赛。\n\n'
    + '关闭此页面就可以退出。'),
  tableTooLarge: qsTranslate('Page', '“%1”太大，不是策略表：策略表不超过 1 MB。\n\n正在使用的策略表保持不变。'),
  tableIncomplete: qsTranslate('Page', '“%1”不完整，从第 %2 行起缺少数据。\n\n正在使用的策略表保持不变。'),
  tableUnreadable: qsTranslate('Page', '无法读取“%1”。\n\n正在使用的策略表保持不变。'),
  cannotStart: qsTranslate('Page', 'Tarvik 无法启动。\n\n%1'),
  openThroughServer: qsTranslate('Page', '请通过网页服务器打开此页面，例如 make web-serve。'),
  reload: qsTranslate('Page', '请重新载入此页面。'),
  stopped: qsTranslate('Page', '%1；已吃豆子 %2，平均每颗豆子 %3 步。'),
  labPlace: qsTranslate('Page', '策略实验室在滚动到这里时载入。'),
  labOpen: qsTranslate('Page', '打开策略实验室'),
};
