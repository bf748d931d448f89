// The lab's texts. The source is the Chinese text, as everywhere in Tarvik; English stands beside
// it. tr(source, ...values) gives the text in the page's language with %1, %2, ... filled in after
// translation, as the desktop's catalogues do.

const kEnglish = new Map([
  ['策略实验室', 'Strategy lab'],
  ['整体策略', 'The whole strategy'],
  ['每一对豆子 (a, b) 一个点：颜色表示红线离两颗豆子中点的距离。点击或拖动可把豆子放到该处；方向键移动光标，回车放置。',
    'One point for every pair of beans (a, b): the colour says how far the red line lies from the midpoint of the two beans. Press or drag to put the beans there; the arrow keys move the cursor, Enter puts them there.'],
  ['策略图：豆子 a 向右，豆子 b 向上', 'Strategy map: bean a to the right, bean b upwards'],
  ['豆子 a', 'bean a'],
  ['豆子 b', 'bean b'],
  ['红线减中点', 'red line minus midpoint'],
  ['红色：过了中点仍去左边的豆子', 'red: the walker keeps to the left bean past the midpoint'],
  ['蓝色：未到中点就去右边的豆子', 'blue: the walker turns to the right bean before the midpoint'],
  ['豆子 %1 和 %2：红线 %3，中点 %4', 'beans %1 and %2: red line %3, midpoint %4'],
  ['当前：豆子 %1 和 %2', 'now: beans %1 and %2'],
  ['播放时不能移动豆子，请先停止。', 'The beans cannot move while playing; stop first.'],
  ['求解', 'Solve'],
  ['求解最优策略', 'Solve for the optimal strategy'],
  ['停止', 'Stop'],
  ['扫描', 'sweeps'],
  ['下界', 'lower bound'],
  ['上界', 'upper bound'],
  ['差距', 'gap'],
  ['用时', 'time'],
  ['%1 毫秒', '%1 ms'],
  ['每次扫描后上下界之差（对数坐标）', 'The gap between the bounds after each sweep (log scale)'],
  ['正在求解……', 'Solving…'],
  ['已停止（第 %1 次扫描）。', 'Stopped (sweep %1).'],
  ['已求得最优策略，现在正在使用。', 'The optimal strategy is solved and now in use.'],
  ['未能收敛。', 'No convergence.'],
  ['下载 solution.txt', 'Download solution.txt'],
  ['计算模块无法启动。', 'The computing module could not start.'],
  ['精确数字', 'Exact figures'],
  ['当前策略', 'Table in use'],
  ['内置的 solution.txt', 'the bundled solution.txt'],
  ['打开的文件', 'the file opened'],
  ['刚求出的最优策略', 'the optimal strategy just solved'],
  ['就近原则', 'the midpoint rule'],
  ['平均每颗豆子（精确）', 'Mean steps per bean (exact)'],
  ['比最优多', 'Above the optimum'],
  ['%1 步（%2 %）', '%1 steps (%2 %)'],
  ['本次游戏平均', 'This session’s mean'],
  ['%1 步', '%1 steps'],
  ['正在计算……', 'Computing…'],
  ['%1 次扫描，%2 毫秒', '%1 sweeps, %2 ms'],
  ['改用就近原则', 'Use the midpoint rule'],
  ['比赛', 'A race'],
  ['同一种子的两个世界一起走：上面用当前策略，下面用就近原则。', 'Two worlds from one seed step together: the table in use above, the midpoint rule below.'],
  ['种子', 'seed'],
  ['速度', 'speed'],
  ['开始', 'Start'],
  ['暂停', 'Pause'],
  ['继续', 'Go on'],
  ['重新开始', 'Restart'],
  ['当前策略的世界', 'The world with the table in use'],
  ['就近原则的世界', 'The world with the midpoint rule'],
  ['已吃 %1 颗，平均 %2 步', '%1 beans eaten, mean %2 steps'],
  ['当前策略每颗豆子少走 %1 步', 'The table in use takes %1 fewer steps per bean'],
  ['较近的豆子何时是错的', 'Where the nearer bean is wrong'],
  ['在 %1 对豆子、%2 个状态中，当前策略不去较近的豆子；偏离最大的在前。选一项即在画面中显示。',
    'In %1 pairs of beans, %2 states, the table in use does not head for the nearer bean; the largest departures come first. Choose one to see it in the scene.'],
  ['当前策略处处去较近的豆子。', 'The table in use always heads for the nearer bean.'],
  ['豆子 %1 和 %2：红线 %3（中点 %4），kovra 在 %5–%6；节省 %7 步', 'beans %1 and %2: red line %3 (midpoint %4), kovra at %5–%6; saves %7 steps'],
  ['显示更多', 'Show more'],
]);

function pageLanguage() {
  const asked = new URLSearchParams(location.search).get('lang');
  if (asked === 'zh' || asked === 'en')
    return asked;
  const first = (navigator.languages && navigator.languages[0]) || navigator.language || 'zh';
  return first.toLowerCase().startsWith('zh') ? 'zh' : 'en';
}

export const language = pageLanguage();

export function tr(source, ...values) {
  const text = language === 'en' ? (kEnglish.get(source) ?? source) : source;
  return text.replace(/%(\d)/g, (match, index) => {
    const value = values[Number(index) - 1];
    return value === undefined ? match : String(value);
  });
}
