import { act, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { Modal } from './Modal';
import { MoreOptions } from './MoreOptions';
import { ProgressBar, progressWidth } from './ProgressBar';
import { SegmentedControl } from './SegmentedControl';
import { ToastStack } from './ToastStack';
import { useToasts } from './useToasts';

describe('SegmentedControl', () => {
  it('marks the option strictly equal to the value: the number 0.6, not the text "0.6"', () => {
    const onChange = vi.fn();
    const options = [
      ['0.6', 'Text'],
      [0.6, 'Zahl'],
      [1, 'Eins'],
    ] as const;
    render(<SegmentedControl<string | number> value={0.6} options={options} onChange={onChange} />);
    expect(screen.getByText('Zahl').className).toBe('on');
    expect(screen.getByText('Text').className).toBe('');
    fireEvent.click(screen.getByText('Zahl'));
    fireEvent.click(screen.getByText('Eins'));
    expect(onChange.mock.calls).toEqual([[0.6], [1]]);
  });
});

describe('ProgressBar', () => {
  it.each([
    [0, '3%'],
    [0.01, '3%'],
    [0.504, '50%'],
    [0.505, '51%'],
    [1, '100%'],
    [1.5, '150%'],
  ])('value %d fills %s', (value, width) => {
    expect(progressWidth(value)).toBe(width);
  });

  it('shows the label only when it is a non-empty text', () => {
    const { container, rerender } = render(<ProgressBar value={0.5} label="Lerne" />);
    expect(container.querySelector('.progress-label')?.textContent).toBe('Lerne');
    rerender(<ProgressBar value={0.5} label="" />);
    expect(container.querySelector('.progress-label')).toBeNull();
    expect(container.querySelector<HTMLElement>('.bar.big > div')?.style.width).toBe('50%');
  });
});

describe('Modal', () => {
  it('closes on the background and the ✕, not on a click inside the box', () => {
    const onClose = vi.fn();
    const { container } = render(
      <Modal title="Titel" onClose={onClose}>
        <p>Inhalt</p>
      </Modal>,
    );
    fireEvent.click(screen.getByText('Inhalt'));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(container.querySelector('.modal-bg')!);
    fireEvent.click(screen.getByText('✕'));
    expect(onClose).toHaveBeenCalledTimes(2);
    expect(screen.getByRole('heading', { level: 2 }).textContent).toBe('Titel');
  });
});

describe('MoreOptions', () => {
  it('builds its content only while open', () => {
    const built = vi.fn(() => null);
    function Content() {
      built();
      return <span>Innen</span>;
    }
    render(
      <MoreOptions label="Erweitert">
        <Content />
      </MoreOptions>,
    );
    expect(screen.getByRole('button').textContent).toBe('▸ Erweitert');
    expect(built).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button'));
    expect(screen.getByRole('button').textContent).toBe('▾ Erweitert');
    expect(screen.getByText('Innen').parentElement?.className).toBe('more-body');
  });
});

describe('toasts', () => {
  afterEach(() => vi.useRealTimers());

  it('keeps "ok" toasts 4000 ms and "error" toasts 8000 ms, newest at the bottom', () => {
    vi.useFakeTimers();
    const { result } = renderHook(() => useToasts());
    act(() => {
      result.current.toast('eins');
      result.current.toast('zwei', 'error');
      result.current.toast('drei');
    });
    const { container, rerender } = render(<ToastStack toasts={result.current.toasts} />);
    expect([...container.querySelectorAll('.toast')].map((t) => [t.textContent, t.className])).toEqual([
      ['eins', 'toast ok'],
      ['zwei', 'toast error'],
      ['drei', 'toast ok'],
    ]);
    act(() => vi.advanceTimersByTime(3999));
    expect(result.current.toasts).toHaveLength(3);
    act(() => vi.advanceTimersByTime(1));
    expect(result.current.toasts.map((t) => t.msg)).toEqual(['zwei']);
    act(() => vi.advanceTimersByTime(3999));
    expect(result.current.toasts).toHaveLength(1);
    act(() => vi.advanceTimersByTime(1));
    expect(result.current.toasts).toHaveLength(0);
    rerender(<ToastStack toasts={result.current.toasts} />);
    expect(container.querySelectorAll('.toast')).toHaveLength(0);
  });
});
