// The lab's texts, all here. Each is written in Chinese, Tarvik's own language, and looked up in
// the reader's language through qsTranslate(context, source) with the context "Lab", as the page's
// own texts are, so that lupdate finds them; %1, %2, ... are filled in after translation.

// The page's catalogue where the page has one; until then English from the table below.
const kEnglish = new Map([
  ['策略实验室', 'Strategy lab'],
  ['整体策略', 'The whole strategy'],
  ['每一对豆子 (a, b) 一个点：颜色表示红线离两颗豆子中点的距离。点击或拖动可把豆子放到该处；方向键移动光标，回车放置。', 'One point for every pair of beans (a, b): the colour says how far the red line lies from the midpoint of the two beans. Press or drag to put the beans there; the arrow keys move the cursor, Enter puts them there.'],
  ['策略图：豆子 a 向右，豆子 b 向上', 'Strategy map: bean a to the right, bean b upwards'],
  ['豆子 a', 'bean a'],
  ['豆子 b', 'bean b'],
  ['红线减中点', 'red line minus midpoint'],
  ['红色：过了中点仍去左边的豆子', 'red: the walker keeps to the left bean past the midpoint'],
  ['蓝色：未到中点就去右边的豆子', 'blue: the walker turns to the right bean before the midpoint'],
  ['豆子 %1 和 %2：红线 %3，中点 %4', 'beans %1 and %2: red line %3, midpoint %4'],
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
  ['在 %1 对豆子、%2 个状态中，当前策略不去较近的豆子；偏离最大的在前。选一项即在画面中显示。', 'In %1 pairs of beans, %2 states, the table in use does not head for the nearer bean; the largest departures come first. Choose one to see it in the scene.'],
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

// The page's script declares tarvikLanguage as a global of its own where it has languages.
/* global tarvikLanguage */
export const language = typeof tarvikLanguage !== 'undefined' ? tarvikLanguage.code : pageLanguage();

const qsTranslate = window.qsTranslate
  || ((context, source) => (language === 'en' ? (kEnglish.get(source) ?? source) : source));

// %1, %2, ... filled in, as Qt's QString::arg does.
export function formatText(text, ...values) {
  return text.replace(/%(\d)/g, (marker, index) => (index > 0 && index <= values.length ? String(values[index - 1]) : marker));
}

export const labTexts = {
  labTitle: qsTranslate('Lab', '策略实验室'),
  mapTitle: qsTranslate('Lab', '整体策略'),
  mapHelp: qsTranslate('Lab', '每一对豆子 (a, b) 一个点：颜色表示红线离两颗豆子中点的距离。点击或拖动可把豆子放到该处；方向键移动光标，回车放置。'),
  mapLabel: qsTranslate('Lab', '策略图：豆子 a 向右，豆子 b 向上'),
  axisA: qsTranslate('Lab', '豆子 a'),
  axisB: qsTranslate('Lab', '豆子 b'),
  legendTitle: qsTranslate('Lab', '红线减中点'),
  legendRed: qsTranslate('Lab', '红色：过了中点仍去左边的豆子'),
  legendBlue: qsTranslate('Lab', '蓝色：未到中点就去右边的豆子'),
  pointedPair: qsTranslate('Lab', '豆子 %1 和 %2：红线 %3，中点 %4'),
  stopFirst: qsTranslate('Lab', '播放时不能移动豆子，请先停止。'),
  solveTitle: qsTranslate('Lab', '求解'),
  solve: qsTranslate('Lab', '求解最优策略'),
  stop: qsTranslate('Lab', '停止'),
  sweeps: qsTranslate('Lab', '扫描'),
  lower: qsTranslate('Lab', '下界'),
  upper: qsTranslate('Lab', '上界'),
  gap: qsTranslate('Lab', '差距'),
  time: qsTranslate('Lab', '用时'),
  milliseconds: qsTranslate('Lab', '%1 毫秒'),
  chartLabel: qsTranslate('Lab', '每次扫描后上下界之差（对数坐标）'),
  solving: qsTranslate('Lab', '正在求解……'),
  stopped: qsTranslate('Lab', '已停止（第 %1 次扫描）。'),
  solved: qsTranslate('Lab', '已求得最优策略，现在正在使用。'),
  notConverged: qsTranslate('Lab', '未能收敛。'),
  download: qsTranslate('Lab', '下载 solution.txt'),
  workerFailed: qsTranslate('Lab', '计算模块无法启动。'),
  figuresTitle: qsTranslate('Lab', '精确数字'),
  tableInUse: qsTranslate('Lab', '当前策略'),
  bundled: qsTranslate('Lab', '内置的 solution.txt'),
  loaded: qsTranslate('Lab', '打开的文件'),
  solvedTable: qsTranslate('Lab', '刚求出的最优策略'),
  midpoint: qsTranslate('Lab', '就近原则'),
  exactMean: qsTranslate('Lab', '平均每颗豆子（精确）'),
  aboveOptimum: qsTranslate('Lab', '比最优多'),
  stepsPercent: qsTranslate('Lab', '%1 步（%2 %）'),
  liveMean: qsTranslate('Lab', '本次游戏平均'),
  steps: qsTranslate('Lab', '%1 步'),
  computing: qsTranslate('Lab', '正在计算……'),
  evaluationWork: qsTranslate('Lab', '%1 次扫描，%2 毫秒'),
  useMidpoint: qsTranslate('Lab', '改用就近原则'),
  raceTitle: qsTranslate('Lab', '比赛'),
  raceHelp: qsTranslate('Lab', '同一种子的两个世界一起走：上面用当前策略，下面用就近原则。'),
  seed: qsTranslate('Lab', '种子'),
  speed: qsTranslate('Lab', '速度'),
  start: qsTranslate('Lab', '开始'),
  pause: qsTranslate('Lab', '暂停'),
  goOn: qsTranslate('Lab', '继续'),
  restart: qsTranslate('Lab', '重新开始'),
  tableWorld: qsTranslate('Lab', '当前策略的世界'),
  midpointWorld: qsTranslate('Lab', '就近原则的世界'),
  laneCounts: qsTranslate('Lab', '已吃 %1 颗，平均 %2 步'),
  raceDifference: qsTranslate('Lab', '当前策略每颗豆子少走 %1 步'),
  departuresTitle: qsTranslate('Lab', '较近的豆子何时是错的'),
  departuresSummary: qsTranslate('Lab', '在 %1 对豆子、%2 个状态中，当前策略不去较近的豆子；偏离最大的在前。选一项即在画面中显示。'),
  noDepartures: qsTranslate('Lab', '当前策略处处去较近的豆子。'),
  departure: qsTranslate('Lab', '豆子 %1 和 %2：红线 %3（中点 %4），kovra 在 %5–%6；节省 %7 步'),
  showMore: qsTranslate('Lab', '显示更多'),
};
