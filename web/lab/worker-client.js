// The page's side of solver-worker.js: one job at a time, the next one waiting, and a Stop that
// ends the worker (a job in WebAssembly cannot be interrupted) and starts a fresh one.

const kWorkerScript = 'solver-worker.js';
// The messages that end a job (the others report on one that goes on).
const kAnswers = new Set(['evaluated', 'solved', 'stepped', 'improved', 'fastForwarded', 'gained', 'failed']);

export class LabWorker {
  constructor(onFailure) {
    this.onFailure = onFailure;
    this.nextId = 1;
    this.running = null;
    this.waiting = [];
    this.worker = null;
    this.started = false;
  }

  // The worker and its WebAssembly come with the first job.
  spawn() {
    this.started = true;
    this.worker = new Worker(kWorkerScript);
    this.worker.onmessage = (event) => this.receive(event.data);
    this.worker.onerror = (event) => {
      event.preventDefault();
      // The worker is in an unknown state: every job given to it ends here, each told so, and
      // the next job starts a fresh one.
      this.worker.terminate();
      this.worker = null;
      const ended = [this.running, ...this.waiting].filter(Boolean);
      this.running = null;
      this.waiting = [];
      this.fail(ended, event.message, true);
    };
  }

  // job: { job: 'evaluate' | 'solve', ... } with its transferable buffers; handlers by message type.
  // A job of a kind that is still waiting replaces the one waiting: only the latest table counts.
  run(job, transfer, handlers) {
    const entry = { message: { ...job, id: this.nextId++ }, transfer, handlers };
    this.waiting = this.waiting.filter((waiting) => waiting.message.job !== job.job);
    this.waiting.push(entry);
    this.next();
    return entry.message.id;
  }

  next() {
    if (this.running || this.waiting.length === 0)
      return;
    if (!this.worker)
      this.spawn();
    this.running = this.waiting.shift();
    this.worker.postMessage(this.running.message, this.running.transfer);
  }

  receive(message) {
    const entry = this.running;
    if (!entry || message.id !== entry.message.id)
      return; // from a job given up
    const handler = entry.handlers[message.type];
    if (kAnswers.has(message.type)) {
      this.running = null;
      this.next();
    }
    if (message.type === 'failed')
      this.fail([entry], message.reason, false);
    else if (handler)
      handler(message);
  }

  // Jobs that will not be answered: each one's `failed` handler, then the owner's, told whether
  // the worker itself was lost or only one job failed in it.
  fail(entries, reason, workerLost) {
    console.error(`Tarvik: the lab's worker failed (${reason}).`);
    for (const entry of entries)
      entry.handlers.failed?.(reason);
    this.onFailure(workerLost);
  }

  // Gives up the jobs of one kind, waiting or running.
  cancel(kind) {
    this.waiting = this.waiting.filter((waiting) => waiting.message.job !== kind);
    if (this.busyWith(kind))
      this.stop();
  }

  busyWith(kind) {
    return this.running !== null && this.running.message.job === kind;
  }

  // Ends the job running now; the jobs waiting go to a fresh worker.
  stop() {
    if (!this.running)
      return;
    this.worker.terminate();
    this.running = null;
    this.spawn();
    this.next();
  }
}
