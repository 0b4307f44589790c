import type { Toast } from './context';

export function ToastStack({ toasts }: { toasts: Toast[] }) {
  return (
    <div className="toasts">
      {toasts.map((t) => (
        <div key={t.id} className={t.kind === 'error' ? 'toast error' : 'toast ok'}>
          {t.msg}
        </div>
      ))}
    </div>
  );
}
