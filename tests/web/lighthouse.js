// Runs Lighthouse (its mobile preset) on the page served from 127.0.0.1, RUNS times, and
// prints each run's performance score and metrics and their median; exits non-zero when
// the median score is under the target. tools/web/lighthouse runs this.
//   node tests/web/lighthouse.js PAGE_DIR LIGHTHOUSE_DIR RUNS
'use strict';

const { execFile } = require('child_process');
const { promisify } = require('util');
const fs = require('fs');
const path = require('path');
const { serve } = require('../../tools/web/serve');
const { findChromium } = require('./browser');

const TARGET_SCORE = 90;
const METRICS = ['first-contentful-paint', 'largest-contentful-paint', 'total-blocking-time', 'speed-index', 'cumulative-layout-shift'];

async function main() {
  const [pageDir, lighthouseDir, runsText] = process.argv.slice(2);
  const runs = Number(runsText || 3);
  const server = await serve(pageDir);
  const report = path.join(lighthouseDir, 'report.json');
  const scores = [];
  try {
    for (let i = 0; i < runs; i++) {
      // Not execFileSync: the server answering Lighthouse's browser runs in this process.
      await promisify(execFile)(path.join(lighthouseDir, 'node_modules/.bin/lighthouse'), [
        server.url + 'index.html', '--only-categories=performance', '--output=json', `--output-path=${report}`,
        '--chrome-flags=--headless=new --no-sandbox --disable-background-networking --disable-component-update',
        '--quiet',
      ], { env: { ...process.env, CHROME_PATH: findChromium() }, maxBuffer: 64 * 1024 * 1024 });
      const lhr = JSON.parse(fs.readFileSync(report, 'utf8'));
      const score = Math.round(lhr.categories.performance.score * 100);
      scores.push(score);
      console.log(`run ${i + 1}: performance ${score}; ` +
        METRICS.map((m) => `${lhr.audits[m].title} ${lhr.audits[m].displayValue}`).join(', '));
      const work = lhr.audits['mainthread-work-breakdown'].details.items;
      console.log('  main thread: ' + work.map((w) => `${w.groupLabel} ${Math.round(w.duration)} ms`).join(', '));
    }
  } finally {
    await server.close();
  }
  scores.sort((a, b) => a - b);
  const median = scores[Math.floor(scores.length / 2)];
  console.log(`Lighthouse ${require(path.resolve(lighthouseDir, 'node_modules/lighthouse/package.json')).version}, mobile preset, ` +
    `${runs} runs: performance median ${median} (scores ${scores.join(', ')}; target >= ${TARGET_SCORE})`);
  return median >= TARGET_SCORE ? 0 : 1;
}

main().then((code) => process.exit(code), (e) => {
  console.error(e && e.stack ? e.stack : String(e));
  process.exit(2);
});
